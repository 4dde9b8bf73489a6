/*
 * Runs the schema steps a store lacks and keeps its first-start mark. A step and its row in
 * `migraciones` commit in one exclusive transaction, so a step that fails leaves no version behind
 * and runs again at the next Migrar.
 */
#include "service/src/storage/Esquema.h"

namespace servicio {

namespace {

bool Aplicada(Conexion& conexion, int version) {
    auto fila = conexion.Preparar("SELECT 1 FROM migraciones WHERE version = ?");
    fila.Con(version);
    return fila.Fila();
}

}  // namespace

void Esquema::Migrar(BaseDatos& base) {
    base.Exclusivo(
        [](Conexion& c) { c.Ejecutar("CREATE TABLE IF NOT EXISTS migraciones(version INTEGER PRIMARY KEY)"); });
    for (const Migracion& migracion : base.Migraciones()) {
        base.Exclusivo([&](Conexion& c) {
            // Tested inside the exclusive transaction, so a start that had to wait sees the
            // version just committed and skips it.
            if (Aplicada(c, migracion.version)) return;
            migracion.aplicar(c);
            c.Preparar("INSERT INTO migraciones(version) VALUES(?)").Con(migracion.version).Ejecutar();
        });
    }
}

bool Esquema::EstaSembrado(Conexion& conexion) {
    auto fila = conexion.Preparar("SELECT 1 FROM ajustes WHERE clave = 'sembrado'");
    return fila.Fila();
}

void Esquema::MarcarSembrado(Conexion& conexion) {
    conexion.Preparar("INSERT INTO ajustes(clave, valor) VALUES('sembrado', '1') ON CONFLICT(clave) DO NOTHING")
        .Ejecutar();
}

}  // namespace servicio
