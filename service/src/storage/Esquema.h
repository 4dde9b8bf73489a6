#pragma once

#include "service/src/storage/Conexion.h"

namespace servicio {

// The tables of the service. Creating them is idempotent; `EstaSembrado` tells a first start.
class Esquema {
public:
    static void Crear(Conexion& conexion);
    static bool EstaSembrado(Conexion& conexion);
    static void MarcarSembrado(Conexion& conexion);
};

}  // namespace servicio
