#pragma once

#include "service/src/storage/Conexion.h"

namespace servicio {

// The countries, departments and municipalities a new service starts with: Colombia with its
// 32 departments and the capital district, and two neighbours with a few provinces.
class LugaresDemo {
public:
    static void Sembrar(Conexion& conexion);
};

}  // namespace servicio
