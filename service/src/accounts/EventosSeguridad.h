#pragma once

#include <cstdint>
#include <string_view>

#include "service/src/common/Bitacora.h"

namespace servicio {

// One log line per security event, for an operator to grep:
//   seguridad evento=acceso_fallido cliente=127.0.0.9 cuenta=12
// The account is its id ("-" for an address without one); never an address, a password, a code
// or a token.
class EventosSeguridad {
public:
    static void Anotar(const Bitacora& bitacora, std::string_view evento, std::string_view cliente,
                       std::int64_t idCuenta);
};

}  // namespace servicio
