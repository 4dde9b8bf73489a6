#pragma once

#include <optional>
#include <string_view>
#include <string>

#include "service/src/routes/Contexto.h"
#include "service/src/accounts/Credenciales.h"
#include "service/src/http/Enrutador.h"

namespace servicio {

// The signed-in user's own data: reading it, and changing the name, the e-mail address and
// the password (the last two only with the current password).
class RutasPerfil {
public:
    explicit RutasPerfil(const Contexto& contexto);

    void Registrar(Enrutador& enrutador);

private:
    // One security log line for the signed-in account.
    void Anotar(std::string_view evento, const Peticion& peticion) const;
    Respuesta Perfil(const Peticion& peticion) const;
    Respuesta Nombre(const Peticion& peticion) const;
    Avance Correo(const Peticion& peticion) const;
    Respuesta Contrasena(const Peticion& peticion) const;
    Respuesta VerificarContrasena(const Peticion& peticion) const;

    // Nothing when `contrasena_actual` is the user's password; otherwise the refusal.
    std::optional<Respuesta> ComprobarActual(const Peticion& peticion) const;

    const Contexto& contexto_;
    Credenciales credenciales_;
};

}  // namespace servicio
