#include "service/src/routes/RutasUsuarios.h"

#include "service/src/accounts/Usuarios.h"
#include "service/src/common/Fechas.h"

namespace servicio {

RutasUsuarios::RutasUsuarios(const Contexto& contexto) : contexto_(contexto) {}

void RutasUsuarios::Registrar(Enrutador& enrutador) {
    enrutador.Agregar("GET", "admin/usuarios", Acceso::Administrador,
                      [this](const Peticion& p) { return Listar(p); });
}

Respuesta RutasUsuarios::Listar(const Peticion&) const {
    const auto visitantes = contexto_.base.Leer([](Conexion& c) { return Usuarios::Visitantes(c); });
    nlohmann::ordered_json usuarios = nlohmann::ordered_json::array();
    for (const Cuenta& v : visitantes) {
        usuarios.push_back({{"nombre", v.nombre}, {"fecha_ultimo_acceso", Fechas::Legible(v.ultimoAcceso)}});
    }
    return Respuesta::Ok("Estos son los visitantes del parque.").Con("usuarios", std::move(usuarios));
}

}  // namespace servicio
