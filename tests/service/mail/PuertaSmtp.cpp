/*
 * Plays the server side of SMTP on a loopback port, agreeing to whatever it is sent, so that tests
 * can look at the mail that arrives. A thread started by the constructor accepts one connection,
 * runs its whole dialogue and only then takes the next. The recorded recipients and messages are
 * shared with the test's thread, so both sides lock the mutex and the readers hand out copies.
 * Destruction shuts the listening socket, which ends the wait for clients, and then joins the
 * thread.
 */
#include "PuertaSmtp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace prueba {

namespace {

// Without MSG_NOSIGNAL, writing to a client that has hung up would raise SIGPIPE and end the test
// process.
void Enviar(int cliente, const std::string& linea) {
    ::send(cliente, linea.data(), linea.size(), MSG_NOSIGNAL);
}

}  // namespace

PuertaSmtp::PuertaSmtp() {
    escucha_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in direccion{};
    direccion.sin_family = AF_INET;
    direccion.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(escucha_, reinterpret_cast<sockaddr*>(&direccion), sizeof direccion);
    ::listen(escucha_, 4);
    // The port was left at zero, so the system picked a free one, and it has to be asked which.
    socklen_t largo = sizeof direccion;
    ::getsockname(escucha_, reinterpret_cast<sockaddr*>(&direccion), &largo);
    puerto_ = ntohs(direccion.sin_port);
    hilo_ = std::thread([this] { Atender(); });
}

PuertaSmtp::~PuertaSmtp() {
    ::shutdown(escucha_, SHUT_RDWR);
    ::close(escucha_);
    // An open session is not interrupted: the join waits until that client quits or disconnects.
    hilo_.join();
}

std::vector<std::string> PuertaSmtp::Mensajes() const {
    std::lock_guard<std::mutex> bloqueo(mutex_);
    return mensajes_;
}

std::vector<std::string> PuertaSmtp::Destinatarios() const {
    std::lock_guard<std::mutex> bloqueo(mutex_);
    return destinatarios_;
}

void PuertaSmtp::Atender() {
    while (true) {
        const int cliente = ::accept(escucha_, nullptr, nullptr);
        if (cliente < 0) return;
        Sesion(cliente);
        ::close(cliente);
    }
}

void PuertaSmtp::Sesion(int cliente) {
    Enviar(cliente, "220 prueba ESMTP\r\n");
    std::string pendiente;
    bool enDatos = false;
    std::string datos;
    char bloque[4096];
    while (true) {
        const ssize_t n = ::recv(cliente, bloque, sizeof bloque, 0);
        if (n <= 0) return;
        pendiente.append(bloque, static_cast<std::size_t>(n));
        std::size_t fin;
        // TCP keeps no line boundaries. `RCPT T` may arrive now and `O:<a>` later, so an
        // unfinished line stays in `pendiente`.
        while ((fin = pendiente.find("\r\n")) != std::string::npos) {
            const std::string linea = pendiente.substr(0, fin);
            pendiente.erase(0, fin + 2);
            if (enDatos) {
                if (linea == ".") {
                    enDatos = false;
                    std::lock_guard<std::mutex> bloqueo(mutex_);
                    // Stored before the 250 goes out, so a client that has its confirmation will
                    // find the message in the list.
                    mensajes_.push_back(datos);
                    datos.clear();
                    Enviar(cliente, "250 recibido\r\n");
                } else {
                    datos += linea + "\r\n";
                }
            } else if (linea.rfind("EHLO", 0) == 0) {
                Enviar(cliente, "250-prueba\r\n250 SIZE 1000000\r\n");
            } else if (linea.rfind("RCPT TO:", 0) == 0) {
                std::lock_guard<std::mutex> bloqueo(mutex_);
                destinatarios_.push_back(linea.substr(8));
                Enviar(cliente, "250 OK\r\n");
            } else if (linea == "DATA") {
                enDatos = true;
                Enviar(cliente, "354 adelante\r\n");
            } else if (linea == "QUIT") {
                Enviar(cliente, "221 adios\r\n");
                return;
            } else {
                Enviar(cliente, "250 OK\r\n");
            }
        }
    }
}

}  // namespace prueba
