#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "service/src/accounts/Cuenta.h"
#include "service/src/routes/Contexto.h"
#include "service/src/http/Enrutador.h"

namespace servicio {

// Password recovery in three steps: a code by e-mail, the code traded for a short-lived
// single-use permit, the permit traded for a new password. Known and unknown addresses get the
// same answers and the same work, and the mail leaves off the request path. An address an
// account changed away from recently still leads to that account: its way back.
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
    // Records a request for `email` (known or not), so both kinds write alike.
    void AnotarPedido(Conexion& conexion, const std::string& email) const;
    std::optional<Cuenta> CuentaDe(Conexion& conexion, const std::string& email) const;
    // The same, with the address and the account held to the commit (Usuarios::TomarCorreo).
    std::optional<Cuenta> TomarCuentaDe(Conexion& conexion, const std::string& email) const;

    const Contexto& contexto_;
};

}  // namespace servicio
