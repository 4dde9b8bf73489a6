#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>

namespace prueba {

// Header-only, so every test that compiles ServicioDePrueba.cpp gets it with no build change.
// A bare TCP client for what a well-behaved HTTP client never does: bytes sent exactly as
// given, as slowly as wanted, from a chosen loopback source address (127.0.0.x), so tests can
// act as several clients.
class ClienteCrudo {
public:
    ClienteCrudo(int puerto, const std::string& origen = "127.0.0.1");
    ~ClienteCrudo();
    ClienteCrudo(const ClienteCrudo&) = delete;
    ClienteCrudo& operator=(const ClienteCrudo&) = delete;

    bool Conectado() const { return socket_ >= 0; }
    // False once the server has closed or reset the connection.
    bool Enviar(std::string_view datos);
    // Everything the server sends until it closes the connection or `espera` passes.
    std::string LeerHastaCierre(std::chrono::milliseconds espera);
    // True when the server closes the connection within `espera` (whatever it sent first).
    bool CerradaEn(std::chrono::milliseconds espera);

    // One request with "Connection: close"; the whole answer as received, "" when none came.
    static std::string Pedir(int puerto, const std::string& origen, const std::string& solicitud,
                             std::chrono::milliseconds espera = std::chrono::seconds(5));

private:
    int socket_ = -1;
    bool cerrada_ = false;
};


namespace detalle {

inline sockaddr_in Direccion(const std::string& ip, int puerto) {
    sockaddr_in d{};
    d.sin_family = AF_INET;
    d.sin_port = htons(static_cast<uint16_t>(puerto));
    ::inet_pton(AF_INET, ip.c_str(), &d.sin_addr);
    return d;
}

}  // namespace detalle

inline ClienteCrudo::ClienteCrudo(int puerto, const std::string& origen) {
    socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in local = detalle::Direccion(origen, 0);
    const sockaddr_in remoto = detalle::Direccion("127.0.0.1", puerto);
    if (::bind(socket_, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 ||
        ::connect(socket_, reinterpret_cast<const sockaddr*>(&remoto), sizeof remoto) != 0) {
        ::close(socket_);
        socket_ = -1;
    }
}

inline ClienteCrudo::~ClienteCrudo() {
    if (socket_ >= 0) ::close(socket_);
}

inline bool ClienteCrudo::Enviar(std::string_view datos) {
    while (!datos.empty()) {
        const ssize_t n = ::send(socket_, datos.data(), datos.size(), MSG_NOSIGNAL);
        if (n <= 0) return false;
        datos.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

inline std::string ClienteCrudo::LeerHastaCierre(std::chrono::milliseconds espera) {
    std::string recibido;
    const auto limite = std::chrono::steady_clock::now() + espera;
    while (!cerrada_) {
        const auto resto = std::chrono::duration_cast<std::chrono::milliseconds>(limite - std::chrono::steady_clock::now());
        if (resto.count() <= 0) break;
        pollfd p{socket_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(resto.count())) <= 0) break;
        char bloque[16384];
        const ssize_t n = ::recv(socket_, bloque, sizeof bloque, 0);
        if (n <= 0) {
            cerrada_ = true;
            break;
        }
        recibido.append(bloque, static_cast<std::size_t>(n));
    }
    return recibido;
}

inline bool ClienteCrudo::CerradaEn(std::chrono::milliseconds espera) {
    LeerHastaCierre(espera);
    return cerrada_;
}

inline std::string ClienteCrudo::Pedir(int puerto, const std::string& origen, const std::string& solicitud,
                                std::chrono::milliseconds espera) {
    ClienteCrudo cliente(puerto, origen);
    if (!cliente.Conectado() || !cliente.Enviar(solicitud)) return "";
    return cliente.LeerHastaCierre(espera);
}

// The status code of a raw HTTP answer, 0 when it is not one.
inline int CodigoDe(std::string_view respuesta) {
    if (!respuesta.starts_with("HTTP/1.") || respuesta.size() < 12) return 0;
    return std::atoi(std::string(respuesta.substr(9, 3)).c_str());
}

// The body of a raw HTTP answer (after the blank line).
inline std::string CuerpoDe(std::string_view respuesta) {
    const std::size_t fin = respuesta.find("\r\n\r\n");
    return fin == std::string_view::npos ? "" : std::string(respuesta.substr(fin + 4));
}

}  // namespace prueba
