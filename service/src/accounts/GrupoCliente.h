#pragma once

#include <string>
#include <string_view>

namespace servicio {

// The key under which the per-client rules count a client address. An IPv6 host is handed a
// whole /64 and can change addresses inside it at will, so it counts as its /64; an IPv4
// address mapped into IPv6 counts as that IPv4 address.
class GrupoCliente {
public:
    static std::string De(std::string_view direccion);
};

}  // namespace servicio
