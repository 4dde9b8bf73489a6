#pragma once

#include "service/src/storage/Conexion.h"

namespace servicio {

// One numbered step of a store's schema. Each is applied once, in its own transaction.
struct Migracion {
    int version;
    void (*aplicar)(Conexion& conexion);
};

}  // namespace servicio
