/*
 * Stores, looks up and deletes the single recovery permit of an account, dealing only in
 * fingerprints.
 */
#include "service/src/accounts/Permisos.h"

namespace servicio {

// The conflict on `id_usuario` overwrites the row, so a new permit replaces the earlier one at
// once, even if that one was still live.
void Permisos::Guardar(Conexion& conexion, std::int64_t idUsuario, const std::string& huella, std::int64_t expira) {
    conexion
        .Preparar(
            "INSERT INTO permisos(id_usuario, huella, expira) VALUES(?, ?, ?) "
            "ON CONFLICT(id_usuario) DO UPDATE SET huella = excluded.huella, expira = excluded.expira")
        .Con(idUsuario, huella, expira)
        .Ejecutar();
}

// A permit is already dead at the second `expira` itself.
std::optional<std::string> Permisos::Vigente(Conexion& conexion, std::int64_t idUsuario, std::int64_t ahora) {
    auto fila = conexion.Preparar("SELECT huella FROM permisos WHERE id_usuario = ? AND expira > ?");
    fila.Con(idUsuario, ahora);
    if (!fila.Fila()) return std::nullopt;
    return fila.Texto(0);
}

void Permisos::Borrar(Conexion& conexion, std::int64_t idUsuario) {
    conexion.Preparar("DELETE FROM permisos WHERE id_usuario = ?").Con(idUsuario).Ejecutar();
}

}  // namespace servicio
