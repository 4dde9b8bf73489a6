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
    // Inside a write transaction: holds the lock named `clave` to its end, so a rule that
    // reads before it writes (or whose row does not exist yet) sees no other instance's write
    // to the same thing in between. An engine that runs one write at a time has nothing to do.
    virtual void Bloquear(std::string_view clave) = 0;
};

}  // namespace servicio
