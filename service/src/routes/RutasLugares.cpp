/*
 * Answers the country, department and municipality lists from the database, each as an "opciones"
 * array of id and name. Countries have no parent and get their own handler, while the two lower
 * levels share Hijos, which takes the parent field, table, query and messages from a Nivel. A
 * further level would need a Nivel and a route, not another handler.
 */
#include "service/src/routes/RutasLugares.h"

#include "service/src/accounts/Reglas.h"

namespace servicio {

namespace {

// Reads the statement to its end, so it can be used once per execution. The SELECT must give the
// id first and the name second; id 7 becomes the text "7".
nlohmann::ordered_json Opciones(Sentencia& fila) {
    nlohmann::ordered_json opciones = nlohmann::ordered_json::array();
    while (fila.Fila()) opciones.push_back({{"id", std::to_string(fila.Entero(0))}, {"nombre", fila.Texto(1)}});
    return opciones;
}

}  // namespace

RutasLugares::RutasLugares(const Contexto& contexto) : contexto_(contexto) {}

void RutasLugares::Registrar(Enrutador& enrutador) {
    // Static because the handlers use both levels by reference long after Registrar has returned;
    // ordinary locals would be gone by then.
    static const Nivel departamentos{"id_pais", "paises",
                                     "SELECT id, nombre FROM departamentos WHERE id_pais = ? ORDER BY nombre",
                                     "Elige un país válido.", "Ese país no existe.",
                                     "Estos son los departamentos."};
    static const Nivel municipios{"id_departamento", "departamentos",
                                  "SELECT id, nombre FROM municipios WHERE id_departamento = ? ORDER BY nombre",
                                  "Elige un departamento válido.", "Ese departamento no existe.",
                                  "Estos son los municipios."};
    enrutador.Agregar("GET", "paises", Acceso::Libre, [this](const Peticion& p) { return Paises(p); });
    enrutador.Agregar("GET", "departamentos", Acceso::Libre,
                      [this](const Peticion& p) { return Hijos(p, departamentos); });
    enrutador.Agregar("GET", "municipios", Acceso::Libre, [this](const Peticion& p) { return Hijos(p, municipios); });
}

Respuesta RutasLugares::Paises(const Peticion&) const {
    return contexto_.base.Leer([&](Conexion& c) {
        auto fila = c.Preparar("SELECT id, nombre FROM paises ORDER BY nombre");
        return Respuesta::Ok("Estos son los países.").Con("opciones", Opciones(fila));
    });
}

Respuesta RutasLugares::Hijos(const Peticion& p, const Nivel& nivel) const {
    const std::string* texto = p.consulta.Campo(nivel.parametro);
    const auto id = texto ? Reglas::Entero(*texto) : std::nullopt;
    // A missing field, text that is not an integer and a negative number all get the same answer.
    if (!id || *id < 0) return Respuesta::DatosInvalidos(nivel.faltaPadre);
    // "0" is the placeholder entry of the parent list: nothing chosen yet, nothing to list.
    if (*id == 0) return Respuesta::Ok(nivel.listo).Con("opciones", nlohmann::ordered_json::array());
    return contexto_.base.Leer([&](Conexion& c) {
        // A table name cannot be bound as a parameter, so it is joined into the SQL. It comes from
        // the constants in Registrar, never from the request; the id is bound.
        auto padre = c.Preparar(std::string("SELECT 1 FROM ") + nivel.tablaPadre + " WHERE id = ?");
        padre.Con(*id);
        // Tells a parent that doesn't exist from one without children, which gets an empty list.
        if (!padre.Fila()) return Respuesta::NoEncontrado(nivel.padreInexistente);
        auto fila = c.Preparar(nivel.consulta);
        fila.Con(*id);
        return Respuesta::Ok(nivel.listo).Con("opciones", Opciones(fila));
    });
}

}  // namespace servicio
