#pragma once

#include "service/src/accounts/Codigos.h"
#include "service/src/accounts/Cuenta.h"

namespace servicio {

enum class DesenlaceRegistro {
    LugarInvalido,  // the place does not exist (any more)
    YaRegistrado,   // the address belongs to an account, or is an account's way back
    Cambiado,       // the address was verified between the first look and the transaction
    Nueva,          // a new account waits for its code
    Pendiente,      // an earlier registration nobody verified: kept; `emision` has this one's own code
};

// What a registration did, decided inside one write transaction; the mail and the words come after.
struct DecisionRegistro {
    DesenlaceRegistro desenlace;
    Cuenta cuenta{};
    Emision emision{};
};

}  // namespace servicio
