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
    Avance Login(const Peticion& peticion) const;
    // A registration in three steps: read the form, decide in the store, answer (mailing the
    // code in the place reserved before the store decided).
    Avance Registro(const Peticion& peticion) const;
    static std::optional<Respuesta> LeerRegistro(const Peticion& peticion, SolicitudRegistro& solicitud);
    Avance ResponderRegistro(const Peticion& peticion, const DecisionRegistro& decision, Cuadrilla::Plaza plaza) const;
    static Respuesta LugarInvalido();
    Respuesta Verificar(const Peticion& peticion) const;
    Avance Reenviar(const Peticion& peticion) const;
    Respuesta Logout(const Peticion& peticion) const;

    // The answer to a right password on an account whose address is not verified yet: a code
    // goes out (unless one just did) and the client opens its verification panel.
    Avance NoVerificado(const Peticion& peticion, const Cuenta& cuenta) const;
    void Anotar(std::string_view evento, const Peticion& peticion, std::int64_t idCuenta) const;
    // Whom a verification code is mailed for: the account itself, or a later registration of its
    // address still waiting (whose code is bound to that registration's data).
    enum class Destino { Cuenta, Pendiente };
    // Mails the verification code on the mail pool, in the place reserved before the code was
    // issued, logs whether it went out, then answers `enviado`, or the failure.
    Avance Entregar(Cuadrilla::Plaza plaza, const Peticion& peticion, const Cuenta& cuenta, const std::string& codigo,
                    Respuesta enviado, Destino destino = Destino::Cuenta) const;
    static Respuesta Sesion(const std::string& mensaje, const Cuenta& cuenta, const std::string& token);

    const Contexto& contexto_;
    Credenciales credenciales_;
    Registros registros_;
    RegistrosPendientes pendientes_;
};

}  // namespace servicio
