/*
 * Reads and changes the character table, and counts its changes in a version row of catalogo.
 * Crear, Modificar and Eliminar raise that version through Cambiado on the caller's connection, so
 * the change and its version land together when the caller runs them in one transaction.
 */
#include "service/src/park/Personajes.h"

#include <limits>

namespace servicio {

std::vector<Personaje> Personajes::Todos(Conexion& conexion) {
    auto fila = conexion.Preparar("SELECT Id, Nombre, Historia, Imagen, Modelo_3d, Tipo FROM personajes ORDER BY Id");
    std::vector<Personaje> personajes;
    while (fila.Fila()) {
        personajes.push_back(
            {fila.Entero(0), fila.Texto(1), fila.Texto(2), fila.Texto(3), fila.Texto(4), fila.Texto(5)});
    }
    return personajes;
}

bool Personajes::Existe(Conexion& conexion, std::int64_t id) {
    auto fila = conexion.Preparar("SELECT 1 FROM personajes WHERE Id = ?");
    fila.Con(id);
    return fila.Fila();
}

std::int64_t Personajes::Contar(Conexion& conexion) {
    auto fila = conexion.Preparar("SELECT COUNT(*) FROM personajes");
    // COUNT(*) gives one row even for an empty table, so there is a value to read.
    fila.Fila();
    return fila.Entero(0);
}

std::int64_t Personajes::Version(Conexion& conexion) {
    auto fila = conexion.Preparar("SELECT version FROM catalogo WHERE id = 1");
    fila.Fila();
    return fila.Entero(0);
}

std::optional<std::int64_t> Personajes::Crear(Conexion& conexion, const Personaje& p) {
    // The catalogue's version row, changed first, holds out every other change until the commit:
    // two additions at once do not both take the next id.
    Cambiado(conexion);
    // COALESCE turns the null of an empty table into 0, so the first character gets id 1.
    auto maximo = conexion.Preparar("SELECT COALESCE(MAX(Id), 0) FROM personajes");
    maximo.Fila();
    const std::int64_t ultimo = maximo.Entero(0);
    // Ids stay within 32 bits: 2147483647 can still be given out, but once it is the highest
    // nothing more is added.
    if (ultimo >= std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    conexion.Preparar("INSERT INTO personajes(Id, Nombre, Historia, Imagen, Modelo_3d, Tipo) VALUES(?, ?, ?, ?, ?, ?)")
        .Con(ultimo + 1, p.nombre, p.historia, p.imagen, p.modelo, p.tipo)
        .Ejecutar();
    return ultimo + 1;
}

bool Personajes::Modificar(Conexion& conexion, const Personaje& p) {
    const bool cambiado =
        conexion
            .Preparar(
                "UPDATE personajes SET Nombre = ?, Historia = ?, Imagen = ?, Modelo_3d = ?, Tipo = ? WHERE Id = ?")
            .Con(p.nombre, p.historia, p.imagen, p.modelo, p.tipo, p.id)
            .Ejecutar() > 0;
    // An id that matches no row leaves the version alone; a matched row raises it even when the
    // new values equal the old.
    if (cambiado) Cambiado(conexion);
    return cambiado;
}

bool Personajes::Eliminar(Conexion& conexion, std::int64_t id) {
    const bool eliminado = conexion.Preparar("DELETE FROM personajes WHERE Id = ?").Con(id).Ejecutar() > 0;
    if (eliminado) Cambiado(conexion);
    return eliminado;
}

void Personajes::Cambiado(Conexion& conexion) {
    conexion.Preparar("UPDATE catalogo SET version = version + 1 WHERE id = 1").Ejecutar();
}

}  // namespace servicio
