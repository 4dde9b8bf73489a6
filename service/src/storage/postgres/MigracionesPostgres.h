#pragma once

#include <span>

#include "service/src/storage/Migracion.h"

namespace servicio {

// The PostgreSQL schema, step by step: the same tables as the embedded store, in PostgreSQL's
// types (times and ids as BIGINT; place names ordered byte by byte, as SQLite orders them).
class MigracionesPostgres {
public:
    static std::span<const Migracion> Todas();
};

}  // namespace servicio
