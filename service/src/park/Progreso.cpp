/*
 * Reads and records which characters a visitor has scanned, with one row in progreso for a visitor
 * and character pair.
 */
#include "service/src/park/Progreso.h"

namespace servicio {

std::vector<std::int64_t> Progreso::Escaneados(Conexion& conexion, std::int64_t idUsuario) {
    auto fila = conexion.Preparar("SELECT id_personaje FROM progreso WHERE id_usuario = ? ORDER BY id_personaje");
    fila.Con(idUsuario);
    std::vector<std::int64_t> escaneados;
    while (fila.Fila()) escaneados.push_back(fila.Entero(0));
    return escaneados;
}

// The conflict clause turns a repeated scan into a no-op; it needs a unique key on (id_usuario,
// id_personaje).
void Progreso::Anotar(Conexion& conexion, std::int64_t idUsuario, std::int64_t idPersonaje, std::int64_t ahora) {
    conexion
        .Preparar(
            "INSERT INTO progreso(id_usuario, id_personaje, fecha) VALUES(?, ?, ?) "
            "ON CONFLICT(id_usuario, id_personaje) DO NOTHING")
        .Con(idUsuario, idPersonaje, ahora)
        .Ejecutar();
}

}  // namespace servicio
