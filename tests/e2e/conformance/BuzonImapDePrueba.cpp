/*
 * Serves a folder of messages to a mail client over TCP, one connection at a time, on a thread of
 * its own. The constructor opens the listening socket and starts Atender, which passes each
 * accepted client to Conversar; that cuts the incoming bytes into lines and sends back what
 * Responder makes of each. Commands that need the folder list it again, so new mail appears
 * without a restart. The test's thread shares fin_ and the login counters with the server thread,
 * hence their atomics.
 */
#include "BuzonImapDePrueba.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>
#include <vector>

#include "LeerArchivo.h"

namespace {

// The sorted position fixes the message number, so a number from SEARCH still fits a later FETCH
// as long as new files sort last.
std::vector<std::filesystem::path> Mensajes(const std::filesystem::path& carpeta) {
    std::vector<std::filesystem::path> archivos;
    for (const auto& e : std::filesystem::directory_iterator(carpeta))
        if (e.path().extension() == ".eml" && !e.path().filename().string().starts_with(".")) archivos.push_back(e.path());
    std::ranges::sort(archivos);
    return archivos;
}

// IMAP clients may send an argument quoted or bare; the size check leaves a lone quote as it is.
std::string SinComillas(std::string t) {
    if (t.size() >= 2 && t.front() == '"' && t.back() == '"') t = t.substr(1, t.size() - 2);
    return t;
}

// send may take only part of the text, hence the loop. MSG_NOSIGNAL turns a closed peer into an
// error instead of a SIGPIPE that would end the test process.
bool Escribir(int fd, const std::string& texto) {
    size_t hecho = 0;
    while (hecho < texto.size()) {
        const ssize_t n = send(fd, texto.data() + hecho, texto.size() - hecho, MSG_NOSIGNAL);
        if (n <= 0) return false;
        hecho += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

BuzonImapDePrueba::BuzonImapDePrueba(std::filesystem::path carpeta, std::string usuario, std::string contrasena)
    : carpeta_(std::move(carpeta)), usuario_(std::move(usuario)), contrasena_(std::move(contrasena)) {
    escucha_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in direccion{};
    direccion.sin_family = AF_INET;
    direccion.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(escucha_, reinterpret_cast<sockaddr*>(&direccion), sizeof direccion);
    listen(escucha_, 8);
    // The port was left at 0, so the system chose a free one; this reads it back for Url.
    socklen_t largo = sizeof direccion;
    getsockname(escucha_, reinterpret_cast<sockaddr*>(&direccion), &largo);
    puerto_ = ntohs(direccion.sin_port);
    // Started last, because the thread uses the socket set up above.
    hilo_ = std::thread([this] { Atender(); });
}

BuzonImapDePrueba::~BuzonImapDePrueba() {
    // The thread polls escucha_, so it must be joined before the socket is closed.
    fin_ = true;
    hilo_.join();
    close(escucha_);
}

void BuzonImapDePrueba::Atender() {
    while (!fin_) {
        pollfd espera{escucha_, POLLIN, 0};
        // The 50 ms limit lets the loop notice fin_ when no client comes.
        if (poll(&espera, 1, 50) <= 0) continue;
        const int cliente = accept(escucha_, nullptr, nullptr);
        if (cliente < 0) continue;
        Conversar(cliente);
        close(cliente);
    }
}

void BuzonImapDePrueba::Conversar(int cliente) {
    if (!Escribir(cliente, "* OK buzón de prueba listo\r\n")) return;
    std::string pendiente;
    char bloque[1024];
    bool seguir = true;
    while (seguir && !fin_) {
        pollfd espera{cliente, POLLIN, 0};
        if (poll(&espera, 1, 50) <= 0) continue;
        const ssize_t n = recv(cliente, bloque, sizeof bloque, 0);
        if (n <= 0) return;
        pendiente.append(bloque, static_cast<size_t>(n));
        // One read may hold several commands or part of one: after "a1 LOGIN u p\r\na2 SEL", a1 is
        // answered and "a2 SEL" waits for more bytes.
        for (size_t fin = pendiente.find("\r\n"); seguir && fin != std::string::npos; fin = pendiente.find("\r\n")) {
            const std::string linea = pendiente.substr(0, fin);
            pendiente.erase(0, fin + 2);
            if (!Escribir(cliente, Responder(linea, seguir))) return;
        }
    }
}

std::string BuzonImapDePrueba::Responder(const std::string& linea, bool& seguir) {
    std::istringstream palabras(linea);
    std::string etiqueta, orden;
    palabras >> etiqueta >> orden;
    std::ranges::transform(orden, orden.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const std::string bien = etiqueta + " OK hecho\r\n";
    if (orden == "CAPABILITY") return "* CAPABILITY IMAP4rev1\r\n" + bien;
    if (orden == "LOGIN") {
        std::string usuario, contrasena;
        palabras >> usuario >> contrasena;
        const bool vale = SinComillas(usuario) == usuario_ && SinComillas(contrasena) == contrasena_;
        ++(vale ? ingresos_ : rechazos_);
        return vale ? bien : etiqueta + " NO credenciales\r\n";
    }
    if (orden == "SELECT" || orden == "EXAMINE")
        return "* " + std::to_string(Mensajes(carpeta_).size()) + " EXISTS\r\n" + etiqueta + " OK [READ-ONLY] hecho\r\n";
    if (orden == "SEARCH") {
        std::string criterio, direccion;
        palabras >> criterio >> direccion;
        const auto mensajes = Mensajes(carpeta_);
        // Numbers start at 1: matches at indexes 0 and 2 give "* SEARCH 1 3", and no match gives a
        // bare "* SEARCH".
        std::string lista = "* SEARCH";
        for (size_t i = 0; i < mensajes.size(); ++i)
            if (LeerArchivo(mensajes[i]).find("\r\nTo: " + SinComillas(direccion) + "\r\n") != std::string::npos)
                lista += " " + std::to_string(i + 1);
        return lista + "\r\n" + bien;
    }
    if (orden == "FETCH") {
        size_t numero = 0;
        palabras >> numero;
        const auto mensajes = Mensajes(carpeta_);
        // A word that is not a number reads as 0 and is refused here too.
        if (numero == 0 || numero > mensajes.size()) return etiqueta + " NO no existe\r\n";
        const std::string texto = LeerArchivo(mensajes[numero - 1]);
        // The count in braces tells the client how many bytes follow, so the message may contain
        // line breaks of its own.
        return "* " + std::to_string(numero) + " FETCH (BODY[] {" + std::to_string(texto.size()) + "}\r\n" + texto +
               ")\r\n" + bien;
    }
    if (orden == "LOGOUT") {
        // Conversar still sends this reply, then leaves its loop.
        seguir = false;
        return "* BYE\r\n" + bien;
    }
    return etiqueta + " BAD orden desconocida\r\n";
}
