#pragma once

#include "service/src/storage/BaseDatos.h"
#include "service/src/common/Bitacora.h"
#include "service/src/accounts/Codigos.h"
#include "service/src/accounts/Contrasenas.h"
#include "service/src/accounts/Limites.h"
#include "service/src/accounts/LimitadorIntentos.h"
#include "service/src/accounts/LimitadorTasa.h"
#include "service/src/mail/CarteroDiferido.h"
#include "service/src/common/Reloj.h"
#include "service/src/accounts/Secretos.h"
#include "service/src/accounts/Sesiones.h"

namespace servicio {

// What the route groups share. The service owns every part and outlives the routes.
struct Contexto {
    BaseDatos& base;
    const Reloj& reloj;
    const Limites& limites;
    const Secretos& secretos;
    const Contrasenas& contrasenas;
    const Sesiones& sesiones;
    const Codigos& codigos;
    const LimitadorIntentos& limitador;
    const LimitadorTasa& tasa;
    // Mail that no answer waits for (recovery codes, notices of changes).
    const CarteroDiferido& diferido;
    const Bitacora& bitacora;
};

}  // namespace servicio
