#include "service/src/routes/RutasUsuarios.h"

#include "service/src/common/Fechas.h"

namespace servicio {

RutasUsuarios::RutasUsuarios(const Contexto& contexto) : contexto_(contexto) {}

void RutasUsuarios::Registrar(Enrutador& enrutador) {
    enrutador.Agregar("GET", "admin/usuarios", Acceso::Administrador,
                      [this](const Peticion& p) { return Listar(p); });
}

Respuesta RutasUsuarios::Listar(const Peticion&) const {
    return contexto_.base.Leer([&](Conexion& c) {
        // Visitors who have come in at least once, the most recent first. A registration that
        // never got past its code is not a visit.
        auto fila = c.Preparar(
            "SELECT nombre, ultimo_acceso FROM usuarios WHERE rol <> 2 AND ultimo_acceso IS NOT NULL "
            "ORDER BY ultimo_acceso DESC, id");
        nlohmann::ordered_json usuarios = nlohmann::ordered_json::array();
        while (fila.Fila()) {
            usuarios.push_back({{"nombre", fila.Texto(0)}, {"fecha_ultimo_acceso", Fechas::Legible(fila.Entero(1))}});
        }
        return Respuesta::Ok("Estos son los visitantes del parque.").Con("usuarios", std::move(usuarios));
    });
}

}  // namespace servicio
