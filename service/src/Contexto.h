#pragma once

#include "service/src/BaseDatos.h"
#include "service/src/Bitacora.h"
#include "service/src/Codigos.h"
#include "service/src/Contrasenas.h"
#include "service/src/Limites.h"
#include "service/src/LimitadorIntentos.h"
#include "service/src/Reloj.h"
#include "service/src/Secretos.h"
#include "service/src/Sesiones.h"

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
    const Bitacora& bitacora;
};

}  // namespace servicio
