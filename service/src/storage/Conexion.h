#pragma once

#include <string_view>

#include "service/src/storage/Sentencia.h"

namespace servicio {

// One connection to the store, used by one thread at a time inside one transaction. SQL is
// written once for every engine: `?` (or `?N`) parameters, ON CONFLICT and RETURNING.
class Conexion {
public:
    virtual ~Conexion() = default;

    // Runs SQL without parameters (schema, transaction control).
    virtual void Ejecutar(const char* sql) = 0;
    virtual Sentencia Preparar(std::string_view sql) = 0;
};

}  // namespace servicio
