/*
 * Reduces a client address to one text key, printing IPv6 back from its parsed bytes so that
 * different spellings of an address agree.
 */
#include "service/src/accounts/GrupoCliente.h"

#include <arpa/inet.h>

#include <array>
#include <cstring>

namespace servicio {

std::string GrupoCliente::De(std::string_view direccion) {
    const std::string texto(direccion);
    in6_addr ip{};
    // Plain IPv4, and text that is no address, fail this parse and serve as their own key.
    if (inet_pton(AF_INET6, texto.c_str(), &ip) != 1) return texto;
    std::array<char, INET6_ADDRSTRLEN> salida{};
    if (IN6_IS_ADDR_V4MAPPED(&ip)) {
        in_addr v4{};
        // The last four bytes hold the IPv4 address; printed without a suffix, it equals the key
        // of the same client seen over plain IPv4.
        std::memcpy(&v4, ip.s6_addr + 12, sizeof v4);
        inet_ntop(AF_INET, &v4, salida.data(), salida.size());
        return salida.data();
    }
    std::memset(ip.s6_addr + 8, 0, 8);
    inet_ntop(AF_INET6, &ip, salida.data(), salida.size());
    return std::string(salida.data()) + "/64";
}

}  // namespace servicio
