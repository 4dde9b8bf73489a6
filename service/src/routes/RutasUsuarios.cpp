/*
 * Gives administrators the list of visitors: ListaVisitantes builds the whole body as text inside
 * the read, and it is sent with status 200 as it stands, without another pass through JSON.
 */
#include "service/src/routes/RutasUsuarios.h"

#include "service/src/routes/ListaVisitantes.h"

namespace servicio {

RutasUsuarios::RutasUsuarios(const Contexto& contexto) : contexto_(contexto) {}

void RutasUsuarios::Registrar(Enrutador& enrutador) {
    enrutador.Agregar("GET", "admin/usuarios", Acceso::Administrador,
                      [this](const Peticion& p) { return Listar(p); });
}

Respuesta RutasUsuarios::Listar(const Peticion&) const {
    return Respuesta::Serializada(200, contexto_.base.Leer([](Conexion& c) {
        return ListaVisitantes::Cuerpo(c, "Estos son los visitantes del parque.");
    }));
}

}  // namespace servicio
