#pragma once

#include "service/src/routes/Contexto.h"
#include "service/src/accounts/Credenciales.h"
#include "service/src/accounts/Cuenta.h"
#include "service/src/accounts/Registros.h"
#include "service/src/accounts/RegistrosPendientes.h"
#include "service/src/accounts/SolicitudRegistro.h"
#include "service/src/http/Enrutador.h"

namespace servicio {

// Signing up, verifying the e-mail address, signing in and out.
class RutasCuentas {
public:
    explicit RutasCuentas(const Contexto& contexto);

    void Registrar(Enrutador& enrutador);

private:
    Respuesta Login(const Peticion& peticion) const;
    // A registration in three steps: read the form, decide in the store, answer.
    Respuesta Registro(const Peticion& peticion) const;
    static std::optional<Respuesta> LeerRegistro(const Peticion& peticion, SolicitudRegistro& solicitud);
    Respuesta ResponderRegistro(const Peticion& peticion, const DecisionRegistro& decision) const;
    static Respuesta LugarInvalido();
    Respuesta Verificar(const Peticion& peticion) const;
    Respuesta Reenviar(const Peticion& peticion) const;
    Respuesta Logout(const Peticion& peticion) const;

    // The answer to a right password on an account whose address is not verified yet: a code
    // goes out (unless one just did) and the client opens its verification panel.
    Respuesta NoVerificado(const Peticion& peticion, const Cuenta& cuenta) const;
    void Anotar(std::string_view evento, const Peticion& peticion, std::int64_t idCuenta) const;
    // Logs whether a code went out; returns `enviado`.
    bool Enviar(const Peticion& peticion, std::int64_t idCuenta, bool enviado) const;
    static Respuesta Sesion(const std::string& mensaje, const Cuenta& cuenta, const std::string& token);

    const Contexto& contexto_;
    Credenciales credenciales_;
    Registros registros_;
    RegistrosPendientes pendientes_;
};

}  // namespace servicio
