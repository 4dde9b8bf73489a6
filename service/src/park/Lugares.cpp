/*
 * Runs the queries behind the country, department and municipality lists, and the inserts that
 * fill them. The methods work on the caller's connection and keep nothing between calls. Places
 * are added from the top down, since a department takes its country's id and a municipality its
 * department's.
 */
#include "service/src/park/Lugares.h"

namespace servicio {

namespace {

// Expects a statement with its parameters bound and with id and name as columns 0 and 1; no rows
// gives an empty list.
std::vector<Lugar> Listar(Sentencia& fila) {
    std::vector<Lugar> lugares;
    while (fila.Fila()) lugares.push_back({fila.Entero(0), fila.Texto(1)});
    return lugares;
}

// The id an INSERT ... RETURNING id gave its row.
std::int64_t IdNuevo(Sentencia& insercion) {
    insercion.Fila();
    return insercion.Entero(0);
}

}  // namespace

std::vector<Lugar> Lugares::Paises(Conexion& conexion) {
    auto fila = conexion.Preparar("SELECT id, nombre FROM paises ORDER BY nombre");
    return Listar(fila);
}

// The level names the list wanted, so the parent is looked up one table above: Departamentos
// checks paises. Hijos alone gives an empty list both for a missing parent and for one without
// children.
bool Lugares::ExistePadre(Conexion& conexion, Nivel nivel, std::int64_t idPadre) {
    auto fila = conexion.Preparar(nivel == Nivel::Departamentos ? "SELECT 1 FROM paises WHERE id = ?"
                                                                : "SELECT 1 FROM departamentos WHERE id = ?");
    fila.Con(idPadre);
    return fila.Fila();
}

std::vector<Lugar> Lugares::Hijos(Conexion& conexion, Nivel nivel, std::int64_t idPadre) {
    auto fila = conexion.Preparar(nivel == Nivel::Departamentos
                                      ? "SELECT id, nombre FROM departamentos WHERE id_pais = ? ORDER BY nombre"
                                      : "SELECT id, nombre FROM municipios WHERE id_departamento = ? ORDER BY nombre");
    fila.Con(idPadre);
    return Listar(fila);
}

bool Lugares::Valido(Conexion& conexion, std::int64_t pais, std::int64_t departamento, std::int64_t municipio) {
    auto fila = conexion.Preparar(
        "SELECT 1 FROM municipios m JOIN departamentos d ON d.id = m.id_departamento "
        "WHERE m.id = ? AND d.id = ? AND d.id_pais = ?");
    // The order follows the placeholders, municipality first, not the parameters of the method.
    fila.Con(municipio, departamento, pais);
    return fila.Fila();
}

std::int64_t Lugares::AgregarPais(Conexion& conexion, const std::string& nombre) {
    auto insercion = conexion.Preparar("INSERT INTO paises(nombre) VALUES(?) RETURNING id");
    return IdNuevo(insercion.Con(nombre));
}

std::int64_t Lugares::AgregarDepartamento(Conexion& conexion, std::int64_t idPais, const std::string& nombre) {
    auto insercion = conexion.Preparar("INSERT INTO departamentos(id_pais, nombre) VALUES(?, ?) RETURNING id");
    return IdNuevo(insercion.Con(idPais, nombre));
}

void Lugares::AgregarMunicipio(Conexion& conexion, std::int64_t idDepartamento, const std::string& nombre) {
    conexion.Preparar("INSERT INTO municipios(id_departamento, nombre) VALUES(?, ?)")
        .Con(idDepartamento, nombre)
        .Ejecutar();
}

}  // namespace servicio
