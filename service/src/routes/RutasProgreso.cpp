/*
 * Keeps which characters each signed-in user has scanned, one progreso row per user and character.
 * The user id comes from p.usuario and not from the request's fields, so both routes need
 * Acceso::Sesion. The POST route adds a row, and the GET route lists them beside the size of the
 * catalogue.
 */
#include "service/src/routes/RutasProgreso.h"

#include <limits>

#include "service/src/accounts/Reglas.h"

namespace servicio {

RutasProgreso::RutasProgreso(const Contexto& contexto) : contexto_(contexto) {}

void RutasProgreso::Registrar(Enrutador& enrutador) {
    enrutador.Agregar("GET", "progreso", Acceso::Sesion, [this](const Peticion& p) { return Consultar(p); });
    enrutador.Agregar("POST", "progreso", Acceso::Sesion, [this](const Peticion& p) { return Anotar(p); });
}

Respuesta RutasProgreso::Consultar(const Peticion& p) const {
    return contexto_.base.Leer([&](Conexion& c) {
        nlohmann::ordered_json escaneados = nlohmann::ordered_json::array();
        auto fila = c.Preparar("SELECT id_personaje FROM progreso WHERE id_usuario = ? ORDER BY id_personaje");
        fila.Con(p.usuario->id);
        while (fila.Fila()) escaneados.push_back(fila.Entero(0));
        // Counted in the same snapshot as the list, so a character added or deleted meanwhile
        // cannot make the two disagree.
        auto total = c.Preparar("SELECT COUNT(*) FROM personajes");
        total.Fila();
        return Respuesta::Ok("Este es tu progreso en el parque.")
            .Con("personajes", std::move(escaneados))
            .Con("total", total.Entero(0));
    });
}

Respuesta RutasProgreso::Anotar(const Peticion& p) const {
    const auto texto = p.CampoRecortado("id_personaje");
    const auto id = texto ? Reglas::Entero(*texto) : std::nullopt;
    if (!id || *id < std::numeric_limits<std::int32_t>::min() || *id > std::numeric_limits<std::int32_t>::max()) {
        return Respuesta::DatosInvalidos("El personaje escaneado no es válido.");
    }
    const bool existe = contexto_.base.Escribir([&](Conexion& c) {
        // OR IGNORE does not cover foreign keys, so an unknown character must be caught here or
        // the insert would throw. Sharing the write transaction keeps the character from being
        // deleted in between.
        auto personaje = c.Preparar("SELECT 1 FROM personajes WHERE Id = ?");
        personaje.Con(*id);
        if (!personaje.Fila()) return false;
        // A scan seen again is not an error: the first one's date stays.
        c.Preparar("INSERT OR IGNORE INTO progreso(id_usuario, id_personaje, fecha) VALUES(?, ?, ?)")
            .Con(p.usuario->id, *id, contexto_.reloj.Ahora())
            .Ejecutar();
        return true;
    });
    if (!existe) return Respuesta::NoEncontrado("Ese personaje no existe.");
    return Respuesta::Ok("Escaneo registrado.");
}

}  // namespace servicio
