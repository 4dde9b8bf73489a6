/*
 * Lets a signed-in visitor read which characters they have scanned and record a new scan. Both
 * handlers work on the account of the session, never on an id sent by the client, and answer from
 * what Progreso and Personajes find in the database.
 */
#include "service/src/routes/RutasProgreso.h"

#include <limits>

#include "service/src/accounts/Reglas.h"
#include "service/src/park/Personajes.h"
#include "service/src/park/Progreso.h"

namespace servicio {

RutasProgreso::RutasProgreso(const Contexto& contexto) : contexto_(contexto) {}

void RutasProgreso::Registrar(Enrutador& enrutador) {
    enrutador.Agregar("GET", "progreso", Acceso::Sesion, [this](const Peticion& p) { return Consultar(p); });
    enrutador.Agregar("POST", "progreso", Acceso::Sesion, [this](const Peticion& p) { return Anotar(p); });
}

Respuesta RutasProgreso::Consultar(const Peticion& p) const {
    struct Resultado {
        std::vector<std::int64_t> escaneados;
        std::int64_t total;
    };
    // The scans and the total are read in the same call, on one connection.
    const Resultado r = contexto_.base.Leer([&](Conexion& c) {
        return Resultado{Progreso::Escaneados(c, p.usuario->id), Personajes::Contar(c)};
    });
    return Respuesta::Ok("Este es tu progreso en el parque.").Con("personajes", r.escaneados).Con("total", r.total);
}

Respuesta RutasProgreso::Anotar(const Peticion& p) const {
    const auto texto = p.CampoRecortado("id_personaje");
    const auto id = texto ? Reglas::Entero(*texto) : std::nullopt;
    // The id arrives as text; a missing, non-numeric or beyond 32-bit value, such as 2147483648,
    // gets the same refusal.
    if (!id || *id < std::numeric_limits<std::int32_t>::min() || *id > std::numeric_limits<std::int32_t>::max()) {
        return Respuesta::DatosInvalidos("El personaje escaneado no es válido.");
    }
    // The existence check and the insert share one write transaction, so the character cannot be
    // deleted between them.
    const bool existe = contexto_.base.Escribir([&](Conexion& c) {
        if (!Personajes::Existe(c, *id)) return false;
        Progreso::Anotar(c, p.usuario->id, *id, contexto_.reloj.Ahora());
        return true;
    });
    if (!existe) return Respuesta::NoEncontrado("Ese personaje no existe.");
    return Respuesta::Ok("Escaneo registrado.");
}

}  // namespace servicio
