/*
 * Holds extra registrations of a pending account, each row found by the account and the
 * fingerprint of its code. Agregar issues the code and stores the data under it; Canjear turns the
 * code back into the data. Redeeming leaves the rows in place, and Olvidar is what removes them.
 */
#include "service/src/accounts/RegistrosPendientes.h"

namespace servicio {

RegistrosPendientes::RegistrosPendientes(const Secretos& secretos, const Reloj& reloj, const Limites& limites)
    : secretos_(secretos), reloj_(reloj), limites_(limites) {}

std::string RegistrosPendientes::Huella(std::int64_t idUsuario, std::string_view codigo) const {
    // The account id is part of the purpose, so the same six digits give different fingerprints in
    // two accounts. Agregar and Canjear must both build it here or no code would match.
    return secretos_.Huella("registro:" + std::to_string(idUsuario), codigo);
}

std::string RegistrosPendientes::Agregar(Conexion& conexion, std::int64_t idUsuario,
                                         const DatosRegistro& datos) const {
    const std::int64_t ahora = reloj_.Ahora();
    // Clears only this account's expired rows, before the new one is added.
    conexion.Preparar("DELETE FROM registros_pendientes WHERE id_usuario = ? AND expira <= ?")
        .Con(idUsuario, ahora)
        .Ejecutar();
    std::string codigo = Secretos::CodigoNuevo();
    // Two live registrations with one code would make it ambiguous which one the code activates.
    conexion
        .Preparar(
            "INSERT INTO registros_pendientes(id_usuario, huella, nombre, hash, id_municipio, expira, intentos) "
            "VALUES(?, ?, ?, ?, ?, ?, 0) ON CONFLICT(id_usuario, huella) DO UPDATE SET nombre = excluded.nombre, "
            "hash = excluded.hash, id_municipio = excluded.id_municipio, expira = excluded.expira, intentos = 0")
        .Con(idUsuario, Huella(idUsuario, codigo), datos.nombre, datos.hash, datos.idMunicipio,
             ahora + limites_.vigenciaCodigo)
        .Ejecutar();
    return codigo;
}

std::optional<DatosRegistro> RegistrosPendientes::Canjear(Conexion& conexion, std::int64_t idUsuario,
                                                           std::string_view codigo) const {
    const std::int64_t ahora = reloj_.Ahora();
    std::optional<DatosRegistro> datos;
    {
        // An expired code, a spent one and one that never existed all end alike, with no row.
        auto fila = conexion.Preparar(
            "SELECT nombre, hash, id_municipio FROM registros_pendientes "
            "WHERE id_usuario = ? AND huella = ? AND expira > ? AND intentos < ?");
        fila.Con(idUsuario, Huella(idUsuario, codigo), ahora, limites_.intentosCodigo);
        // The address stays empty in the result: these rows are read by account and the query
        // selects none.
        if (fila.Fila()) datos = DatosRegistro{fila.Texto(0), "", fila.Texto(1), fila.Entero(2)};
    }
    if (!datos) {
        // The tries are shared: with three rows kept, one wrong code raises `intentos` on all
        // three. After five wrong codes at the default limit, even the right one finds nothing.
        conexion.Preparar("UPDATE registros_pendientes SET intentos = intentos + 1 WHERE id_usuario = ?")
            .Con(idUsuario)
            .Ejecutar();
    }
    return datos;
}

void RegistrosPendientes::Olvidar(Conexion& conexion, std::int64_t idUsuario) {
    conexion.Preparar("DELETE FROM registros_pendientes WHERE id_usuario = ?").Con(idUsuario).Ejecutar();
}

}  // namespace servicio
