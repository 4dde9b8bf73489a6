/*
 * Serves the catalogue of characters: a public list and the administrators' create, modify and
 * delete. The writers validate the form through LeerDatos and the id through IdDeRuta, write, and
 * then log the event. Listar keeps its finished answer in lista_ with the catalogue version it was
 * built from, both guarded by mutexLista_. The writers do not touch that copy: it is replaced when
 * the version read from the database no longer matches.
 */
#include "service/src/routes/RutasPersonajes.h"

#include <limits>

#include "service/src/accounts/EventosSeguridad.h"
#include "service/src/accounts/Reglas.h"
#include "service/src/park/Personajes.h"

namespace servicio {

namespace {

// Up to 18 digits always fit in 64 bits, so a match cannot overflow the parse. The narrower 32-bit
// range is checked in IdDeRuta.
constexpr const char* kIdPatron = "admin/personajes/(-?[0-9]{1,18})";

// Shared by ids out of range and ids the database does not find, so both look the same to the
// caller.
Respuesta NoExiste() { return Respuesta::NoEncontrado("Ese personaje no existe."); }

}  // namespace

RutasPersonajes::RutasPersonajes(const Contexto& contexto) : contexto_(contexto) {}

void RutasPersonajes::Registrar(Enrutador& enrutador) {
    enrutador.Agregar("GET", "personajes", Acceso::Libre, [this](const Peticion& p) { return Listar(p); });
    enrutador.Agregar("POST", "admin/personajes", Acceso::Administrador,
                      [this](const Peticion& p) { return Crear(p); });
    enrutador.Agregar("PUT", kIdPatron, Acceso::Administrador, [this](const Peticion& p) { return Modificar(p); });
    enrutador.Agregar("DELETE", kIdPatron, Acceso::Administrador, [this](const Peticion& p) { return Eliminar(p); });
}

// Fills datos only after every check has passed, so a refusal leaves it untouched. The test for
// missing fields must stay first, because the later checks read the values.
std::optional<Respuesta> RutasPersonajes::LeerDatos(const Peticion& p, Personaje& datos) {
    const auto nombre = p.CampoRecortado("nombre");
    const auto historia = p.CampoRecortado("historia");
    const auto imagen = p.CampoRecortado("imagen");
    const auto modelo = p.CampoRecortado("modelo");
    const auto tipo = p.CampoRecortado("tipo");
    if (!nombre || !historia || !imagen || !modelo || !tipo) {
        return Respuesta::DatosInvalidos("Faltan datos del personaje: nombre, historia, imagen, modelo y tipo.");
    }
    if (!Reglas::EsTextoLibre(*nombre, Reglas::kLargoNombrePersonaje, false)) {
        return Respuesta::DatosInvalidos("Escribe el nombre del personaje, de máximo 100 caracteres.");
    }
    if (!Reglas::EsTextoLibre(*historia, Reglas::kLargoHistoria, true)) {
        return Respuesta::DatosInvalidos("Escribe la historia del personaje, de máximo 20000 caracteres.");
    }
    if (!Reglas::EsNombreArchivo(*imagen)) {
        return Respuesta::DatosInvalidos(
            "La imagen debe ser el nombre de un archivo, sin carpetas ni barras, de máximo 100 caracteres.");
    }
    if (!Reglas::EsTextoLibre(*modelo, Reglas::kLargoModelo, false)) {
        return Respuesta::DatosInvalidos("Escribe la referencia del modelo 3D, de máximo 200 caracteres.");
    }
    // The comparison is exact: "mito" in lower case is refused.
    if (*tipo != "Mito" && *tipo != "Leyenda") return Respuesta::DatosInvalidos("El tipo debe ser Mito o Leyenda.");
    // The values follow the field order of Personaje. Most are strings, so swapping two would
    // still compile. The id stays 0 here, and Modificar sets it afterwards.
    datos = {0, *nombre, *historia, *imagen, *modelo, *tipo};
    return std::nullopt;
}

// Takes the pattern's single group. For example, 2147483647 is accepted, while 2147483648 matches
// the pattern but gives nothing, and the callers answer that the character does not exist.
std::optional<std::int64_t> RutasPersonajes::IdDeRuta(const Peticion& p) {
    const auto id = Reglas::Entero(p.capturas.at(0));
    if (!id || *id < std::numeric_limits<std::int32_t>::min() || *id > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return id;
}

Respuesta RutasPersonajes::Listar(const Peticion&) const {
    // Another instance may have changed the catalogue: its version, one small read, says so.
    const std::int64_t vigente = contexto_.base.Leer([](Conexion& c) { return Personajes::Version(c); });
    {
        // The lock covers just the comparison and the copy. It is released before the catalogue is
        // read, so a slow read does not hold up other requests, though several may rebuild the
        // list at once.
        std::lock_guard<std::mutex> bloqueo(mutexLista_);
        if (lista_ && version_ == vigente) return *lista_;
    }
    struct Catalogo {
        std::int64_t version;
        std::vector<Personaje> personajes;
    };
    // The version is read again together with the rows instead of reusing vigente. If the
    // catalogue moved from 7 to 8 in between, the new rows would otherwise be stored as version 7.
    const Catalogo catalogo =
        contexto_.base.Leer([](Conexion& c) { return Catalogo{Personajes::Version(c), Personajes::Todos(c)}; });
    nlohmann::ordered_json lista = nlohmann::ordered_json::array();
    for (const Personaje& p : catalogo.personajes) {
        lista.push_back({{"Id", p.id},
                         {"Nombre", p.nombre},
                         {"Historia", p.historia},
                         {"Imagen", p.imagen},
                         {"Modelo_3d", p.modelo},
                         {"Tipo", p.tipo}});
    }
    Respuesta respuesta = Respuesta::Ok("Estos son los personajes del parque.").Con("personajes", std::move(lista));
    // Done before the answer is stored, so that the copy kept in lista_ is already frozen.
    respuesta.Congelar();
    std::lock_guard<std::mutex> bloqueo(mutexLista_);
    // The stored version only moves forward: a request that read version 7 and finishes after
    // another has stored 8 returns its own list but does not overwrite the newer one.
    if (!lista_ || catalogo.version > version_) {
        lista_ = respuesta;
        version_ = catalogo.version;
    }
    return respuesta;
}

void RutasPersonajes::Anotar(std::string_view evento, const Peticion& p) const {
    EventosSeguridad::Anotar(contexto_.bitacora, evento, p.cliente, p.usuario->id);
}

Respuesta RutasPersonajes::Crear(const Peticion& p) const {
    Personaje d;
    if (auto rechazo = LeerDatos(p, d)) return *rechazo;
    // An empty id means that the catalogue has no room, which becomes a 409. The event is logged
    // only after a successful write.
    const auto id = contexto_.base.Escribir([&](Conexion& c) { return Personajes::Crear(c, d); });
    if (!id) return Respuesta(409, "CATALOGO_LLENO", "El catálogo no admite más personajes.");
    Anotar("admin_personaje_creado", p);
    return Respuesta::Ok("El personaje " + d.nombre + " quedó guardado.").Con("Id", *id);
}

// The id is checked before the form, so a bad id gets the not-found answer whatever the body
// holds. All five fields are required, even to change one.
Respuesta RutasPersonajes::Modificar(const Peticion& p) const {
    const auto id = IdDeRuta(p);
    if (!id) return NoExiste();
    Personaje d;
    if (auto rechazo = LeerDatos(p, d)) return *rechazo;
    d.id = *id;
    if (!contexto_.base.Escribir([&](Conexion& c) { return Personajes::Modificar(c, d); })) return NoExiste();
    Anotar("admin_personaje_modificado", p);
    return Respuesta::Ok("Los cambios de " + d.nombre + " quedaron guardados.");
}

Respuesta RutasPersonajes::Eliminar(const Peticion& p) const {
    const auto id = IdDeRuta(p);
    if (!id) return NoExiste();
    if (!contexto_.base.Escribir([&](Conexion& c) { return Personajes::Eliminar(c, *id); })) return NoExiste();
    Anotar("admin_personaje_eliminado", p);
    return Respuesta::Ok("El personaje quedó eliminado.");
}

}  // namespace servicio
