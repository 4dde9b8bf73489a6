#pragma once

#include <span>

#include "service/src/storage/Migracion.h"

namespace servicio {

// The SQLite file's schema, step by step. The first step also brings up to date the files
// made before steps were numbered, so it is written to be run over any of them.
class MigracionesSqlite {
public:
    static std::span<const Migracion> Todas();
};

}  // namespace servicio
