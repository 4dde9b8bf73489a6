#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace servicio {

// How the HTTP server meets an open network. Every resource one client can take is bounded:
// connections (in all and per client address), memory per connection (the request head must
// fit in it), the size of a body, and the time a request may take to arrive.
struct AjustesHttp {
    std::string host = "127.0.0.1";
    int puerto = 8787;    // 0 picks a free port
    unsigned hilos = 16;  // event loops; each serves many connections
    unsigned conexionesMaximas = 1000;
    // A school group shares one address and a phone may open several connections, yet a few
    // addresses must never be able to take every connection.
    unsigned conexionesPorCliente = 32;
    std::size_t memoriaPorConexion = 32 * 1024;
    std::size_t tamanoMaximoCuerpo = 256 * 1024;
    // From the connection's opening (or the end of its previous answer) until the request's
    // head and body are in: a client that trickles bytes is cut off when this runs out.
    unsigned plazoSolicitudMs = 10'000;
    // The same for the request's head alone: a head is small, so a client that is slow to send
    // one holds its slot for less time.
    unsigned plazoCabeceraMs = 3'000;
    // A connection that sends nothing for this long is closed (whole seconds).
    unsigned inactividadSegundos = 10;
    // TLS when both are set: PEM files of the certificate chain and its private key.
    std::filesystem::path certificado;
    std::filesystem::path clave;
    // Take the client address from the last entry of X-Forwarded-For, when it is an IP address:
    // only behind a proxy that sets it, or any client could pick the address its limits are
    // counted under. The per-client connection limit then counts the requests under way of
    // each forwarded address.
    bool confiarEnProxy = false;
};

}  // namespace servicio
