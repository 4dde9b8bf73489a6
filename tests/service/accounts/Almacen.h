#pragma once

#include <memory>
#include <string>

#include "ServicioDePrueba.h"
#include "service/src/storage/postgres/BasePostgres.h"
#include "service/src/storage/sqlite/BaseSqlite.h"

namespace prueba {

// A connection of the test's own to the store under `s`, to look at what the routes left in it.
inline std::unique_ptr<servicio::BaseDatos> Almacen(const ServicioDePrueba& s) {
    if (s.Postgres()) return std::make_unique<servicio::BasePostgres>(s.Postgres()->Uri());
    return std::make_unique<servicio::BaseSqlite>(s.Carpeta() / "telvarion.db");
}

// The rows of `tabla` (a constant of the test) that match `condicion`.
inline std::int64_t Filas(servicio::BaseDatos& base, const std::string& tabla, const std::string& condicion = "1 = 1") {
    return base.Leer([&](servicio::Conexion& c) {
        auto fila = c.Preparar("SELECT COUNT(*) FROM " + tabla + " WHERE " + condicion);
        fila.Fila();
        return fila.Entero(0);
    });
}

}  // namespace prueba
