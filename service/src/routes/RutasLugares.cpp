/*
 * Serves the lists of countries, departments and municipalities that a form offers one after
 * another. The last two share Hijos and differ only in a Nivel, which holds the level to query,
 * the parameter naming the parent and the messages.
 */
#include "service/src/routes/RutasLugares.h"

#include "service/src/accounts/Reglas.h"

namespace servicio {

namespace {

// Starts from an explicit array so that an empty list is written as [] and not as null. Ids go out
// as text.
nlohmann::ordered_json Opciones(const std::vector<Lugar>& lugares) {
    nlohmann::ordered_json opciones = nlohmann::ordered_json::array();
    for (const Lugar& lugar : lugares) opciones.push_back({{"id", std::to_string(lugar.id)}, {"nombre", lugar.nombre}});
    return opciones;
}

}  // namespace

RutasLugares::RutasLugares(const Contexto& contexto) : contexto_(contexto) {}

void RutasLugares::Registrar(Enrutador& enrutador) {
    // Static, because the handlers use these two after Registrar has returned; as plain locals
    // they would be gone by then.
    static const Nivel departamentos{Lugares::Nivel::Departamentos, "id_pais", "Elige un país válido.",
                                     "Ese país no existe.", "Estos son los departamentos."};
    static const Nivel municipios{Lugares::Nivel::Municipios, "id_departamento", "Elige un departamento válido.",
                                  "Ese departamento no existe.", "Estos son los municipios."};
    enrutador.Agregar("GET", "paises", Acceso::Libre, [this](const Peticion& p) { return Paises(p); });
    enrutador.Agregar("GET", "departamentos", Acceso::Libre,
                      [this](const Peticion& p) { return Hijos(p, departamentos); });
    enrutador.Agregar("GET", "municipios", Acceso::Libre, [this](const Peticion& p) { return Hijos(p, municipios); });
}

Respuesta RutasLugares::Paises(const Peticion&) const {
    const auto paises = contexto_.base.Leer([](Conexion& c) { return Lugares::Paises(c); });
    return Respuesta::Ok("Estos son los países.").Con("opciones", Opciones(paises));
}

Respuesta RutasLugares::Hijos(const Peticion& p, const Nivel& nivel) const {
    const std::string* texto = p.consulta.Campo(nivel.parametro);
    const auto id = texto ? Reglas::Entero(*texto) : std::nullopt;
    // A missing parameter, text that is not accepted as an integer and a negative id all get the
    // same refusal.
    if (!id || *id < 0) return Respuesta::DatosInvalidos(nivel.faltaPadre);
    // "0" is the placeholder entry of the parent list: nothing chosen yet, nothing to list.
    if (*id == 0) return Respuesta::Ok(nivel.listo).Con("opciones", nlohmann::ordered_json::array());
    // The parent check and the list share one read. The optional keeps two cases apart: nullopt is
    // an unknown parent, answered as not found, while a known parent without children gives an
    // empty list and an OK.
    const auto hijos = contexto_.base.Leer([&](Conexion& c) -> std::optional<std::vector<Lugar>> {
        if (!Lugares::ExistePadre(c, nivel.nivel, *id)) return std::nullopt;
        return Lugares::Hijos(c, nivel.nivel, *id);
    });
    if (!hijos) return Respuesta::NoEncontrado(nivel.padreInexistente);
    return Respuesta::Ok(nivel.listo).Con("opciones", Opciones(*hijos));
}

}  // namespace servicio
