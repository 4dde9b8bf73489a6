#pragma once

#include "service/src/storage/BaseDatos.h"

namespace servicio {

// The store's schema version and its first-start mark. Each instance brings the schema up to
// date on start; several starting together apply every step once between them.
class Esquema {
public:
    static void Migrar(BaseDatos& base);
    // Inside an exclusive transaction: whether the demo content is already in.
    static bool EstaSembrado(Conexion& conexion);
    static void MarcarSembrado(Conexion& conexion);
};

}  // namespace servicio
