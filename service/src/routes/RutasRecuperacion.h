#pragma once

#include <cstdint>
#include <string>

#include "service/src/routes/Contexto.h"
#include "service/src/http/Enrutador.h"

namespace servicio {

// Password recovery in three steps: a code by e-mail, the code traded for a short-lived
// single-use permit, the permit traded for a new password.
class RutasRecuperacion {
public:
    explicit RutasRecuperacion(const Contexto& contexto);

    void Registrar(Enrutador& enrutador);

private:
    Respuesta Enviar(const Peticion& peticion) const;
    Respuesta Validar(const Peticion& peticion) const;
    Respuesta Cambiar(const Peticion& peticion) const;

    std::string HuellaPermiso(std::int64_t idUsuario, const std::string& permiso) const;
    // True when `permiso` is the live permit of the account.
    bool PermisoVigente(Conexion& conexion, std::int64_t idUsuario, const std::string& permiso) const;

    const Contexto& contexto_;
};

}  // namespace servicio
