/*
 * Takes an account from sign-up through address verification to signing in and out. Handlers that
 * read a form refuse bad input before they touch the store, and Login, Registro and Reenviar then
 * draw on a request budget. Paths that may mail a code reserve a place on the mail pool before the
 * code is issued, and end in Entregar, which gives the final answer once the mail has been tried.
 * Login and Verificar open the session inside the same store write that settles their outcome, and
 * both answer through Sesion.
 */
#include "service/src/routes/RutasCuentas.h"

#include "service/src/mail/Avisos.h"
#include "service/src/routes/Cupos.h"
#include "service/src/routes/Rechazos.h"
#include "service/src/accounts/EventosSeguridad.h"
#include "service/src/accounts/Reglas.h"
#include "service/src/accounts/Usuarios.h"
#include "service/src/common/Texto.h"

namespace servicio {

namespace {

std::string Segundos(std::int64_t segundos) {
    return std::to_string(segundos) + (segundos == 1 ? " segundo" : " segundos");
}

}  // namespace

RutasCuentas::RutasCuentas(const Contexto& contexto)
    : contexto_(contexto),
      credenciales_(contexto),
      registros_(contexto),
      pendientes_(contexto.secretos, contexto.reloj, contexto.limites) {}

// The handlers capture this object's address, so it must stay alive and in place while the router
// can call them. The two routes that handle a password run on the hash lane. Logout asks for a
// session, which its handler depends on.
void RutasCuentas::Registrar(Enrutador& enrutador) {
    enrutador.Agregar("POST", "login", Acceso::Libre, [this](const Peticion& p) { return Login(p); }, Carril::Hash);
    enrutador.Agregar("POST", "registro", Acceso::Libre, [this](const Peticion& p) { return Registro(p); },
                      Carril::Hash);
    enrutador.Agregar("POST", "registro/verificar", Acceso::Libre,
                      [this](const Peticion& p) { return Verificar(p); });
    enrutador.Agregar("POST", "registro/reenviar", Acceso::Libre, [this](const Peticion& p) { return Reenviar(p); });
    enrutador.Agregar("POST", "logout", Acceso::Sesion, [this](const Peticion& p) { return Logout(p); });
}

Respuesta RutasCuentas::Sesion(const std::string& mensaje, const Cuenta& cuenta, const std::string& token) {
    return Respuesta::Ok(mensaje)
        .Con("token", token)
        .Con("id_usuario", cuenta.id)
        .Con("nombre", cuenta.nombre)
        .Con("rol", cuenta.rol)
        .Con("email", cuenta.email);
}

Avance RutasCuentas::Login(const Peticion& p) const {
    const auto email = p.CampoCorreo("Email");
    const auto contrasena = p.Campo("Contrasena");
    // Absent and empty fields get the same answer. The later checks read both values directly, so
    // this one has to come first.
    if (!email || !contrasena || email->empty() || contrasena->empty()) {
        return Respuesta::DatosInvalidos("Escribe tu correo y tu contraseña.");
    }
    if (Texto::LargoUtf16(*email) > Reglas::kLargoCorreo) {
        return Respuesta::DatosInvalidos("El correo no puede tener más de 100 caracteres.");
    }
    if (!Reglas::EsLargoContrasenaAceptable(*contrasena)) {
        return Respuesta::DatosInvalidos("La contraseña no puede tener más de 12 caracteres.");
    }
    // Drawn after the form checks, so a malformed request costs nothing from the budget, and
    // before the password check, so a client over its budget does not reach the hash.
    if (auto rechazo = Cupos::Login(contexto_, p)) return *rechazo;
    // The session opens with the release of the client's failures: one write after the hash.
    std::string token;
    // The first callback looks the account up and the second runs for the account in the store
    // write. The token leaves through the captured variable, so it is only meaningful once
    // Comprobar has returned.
    const auto resultado = credenciales_.Comprobar(
        *email, p.cliente, *contrasena, [&](Conexion& c) { return Usuarios::PorCorreo(c, *email); },
        [&](Conexion& c, const Cuenta& cuenta) {
            // An unverified account gets no session even with the right password; the token stays
            // empty and NoVerificado answers instead.
            if (cuenta.verificado) token = contexto_.sesiones.Abrir(c, cuenta.id);
        });
    const auto& cuenta = resultado.cuenta;
    // Zero stands in the security log for an address without an account, so the refusals below can
    // be logged without reading an empty optional.
    const std::int64_t id = cuenta ? cuenta->id : 0;
    if (resultado.estado == EstadoCredenciales::Bloqueada) {
        Anotar("acceso_rechazado_bloqueo", p, id);
        return Credenciales::Bloqueo(resultado.segundos);
    }
    if (resultado.estado == EstadoCredenciales::EnEspera) {
        Anotar("acceso_en_espera", p, id);
        return Credenciales::Espera(resultado.segundos);
    }
    if (resultado.estado == EstadoCredenciales::Incorrecta) {
        Anotar("acceso_fallido", p, id);
        std::string mensaje = "El correo o la contraseña no son correctos.";
        // This failure used up the last attempt, so two events are logged: the failed access and
        // the block it caused. The block's length is rounded up to whole minutes, so 61 seconds
        // would read as 2.
        if (resultado.restantes == 0) {
            Anotar("bloqueo_cliente", p, id);
            mensaje += " Por seguridad, el ingreso con este correo desde tu red quedó bloqueado por " +
                       std::to_string((contexto_.limites.bloqueoLogin + 59) / 60) + " minutos.";
        }
        return Respuesta(403, "ERROR", mensaje).Con("intentos_restantes", resultado.restantes);
    }
    // From here the account is read without a test: the three refusals have returned, and the
    // remaining state must come with an account.
    if (!cuenta->verificado) {
        Anotar("acceso_sin_verificar", p, id);
        return NoVerificado(p, *cuenta);
    }
    Anotar("acceso_correcto", p, id);
    return Sesion("Hola, " + cuenta->nombre + ". ¡Bienvenido a Telvarion!", *cuenta, token);
}

void RutasCuentas::Anotar(std::string_view evento, const Peticion& p, std::int64_t idCuenta) const {
    EventosSeguridad::Anotar(contexto_.bitacora, evento, p.cliente, idCuenta);
}

// The mail is composed here, while the account and code are at hand, and sent later on the mail
// lane. The task therefore copies the client, id, mail and answer it needs instead of keeping
// references to the request or the account, which may be gone when it runs.
Avance RutasCuentas::Entregar(Cuadrilla::Plaza plaza, const Peticion& p, const Cuenta& cuenta,
                              const std::string& codigo, Respuesta enviado, Destino destino) const {
    const Correo correo = Avisos::Verificacion(cuenta.email, cuenta.nombre, codigo, contexto_.limites.vigenciaCodigo);
    return Avance::En(std::move(plaza), Carril::Correo,
                      [this, cliente = p.cliente, id = cuenta.id, correo, enviado, destino]() -> Avance {
                          // A code of the account goes through Entregar with its id and purpose; a
                          // pending registration's code is not the account's, so its mail is sent
                          // without naming either.
                          const bool salio = destino == Destino::Cuenta
                                                 ? contexto_.codigos.Entregar(id, Proposito::Verificacion, correo)
                                                 : contexto_.codigos.Mandar(correo);
                          EventosSeguridad::Anotar(contexto_.bitacora, salio ? "codigo_enviado" : "codigo_no_enviado",
                                                   cliente, id);
                          if (!salio) return Rechazos::CorreoNoEnviado();
                          return enviado;
                      });
}

Avance RutasCuentas::NoVerificado(const Peticion& p, const Cuenta& cuenta) const {
    // With no room on the mail pool the request ends here, before a code is issued that could not
    // be mailed and would still start the resend gap.
    auto plaza = contexto_.diferido.Reservar();
    if (!plaza) return Respuesta::Ocupado();
    const Emision emision = contexto_.base.Escribir([&](Conexion& c) {
        // Held, so two logins at once do not both get past the resend gap.
        Usuarios::TomarCuenta(c, cuenta.id);
        return contexto_.codigos.Emitir(c, cuenta.id, Proposito::Verificacion, Espera::Respetar);
    });
    std::string mensaje = "Tu correo aún no está verificado. ";
    if (emision.codigo) {
        mensaje += "Te enviamos un código de 6 números a " + cuenta.email + ".";
    } else {
        mensaje += "Escribe el código que te enviamos; podrás pedir otro en " + Segundos(emision.espera) + ".";
    }
    // The client's countdown gets the full resend gap after a new code, or what is left of the
    // running gap when none was issued. With a gap of 60 seconds and a code sent 20 seconds ago,
    // that is 40.
    Respuesta respuesta = Respuesta(403, "NO_VERIFICADO", mensaje)
                              .Con("email", cuenta.email)
                              .Con("segundos", emision.codigo ? contexto_.limites.esperaReenvio : emision.espera);
    if (!emision.codigo) return respuesta;
    return Entregar(std::move(*plaza), p, cuenta, *emision.codigo, std::move(respuesta));
}

// Fills `solicitud` only when nothing is refused; after a refusal it is left as it came. Presence
// is checked first because the later checks read the optionals directly, and the place ids are
// converted last. Whether those places exist is decided later, with the store at hand.
std::optional<Respuesta> RutasCuentas::LeerRegistro(const Peticion& p, SolicitudRegistro& solicitud) {
    const auto nombre = p.CampoRecortado("Nombre");
    const auto email = p.CampoCorreo("Email");
    const auto contrasena = p.Campo("Contrasena");
    const auto pais = p.CampoRecortado("id_pais");
    const auto departamento = p.CampoRecortado("id_departamento");
    const auto municipio = p.CampoRecortado("id_municipio");
    if (!nombre || !email || !contrasena || !pais || !departamento || !municipio) {
        return Respuesta::DatosInvalidos("Completa todos los datos del registro.");
    }
    if (!Reglas::EsNombreValido(*nombre)) {
        return Respuesta::DatosInvalidos("Escribe tu nombre, de máximo 50 caracteres.");
    }
    if (auto rechazo = Rechazos::Correo(*email)) return *rechazo;
    if (!Reglas::EsContrasenaValida(*contrasena)) return Rechazos::ReglaContrasena();
    const auto idPais = Reglas::Entero(*pais);
    const auto idDepartamento = Reglas::Entero(*departamento);
    const auto idMunicipio = Reglas::Entero(*municipio);
    if (!idPais || !idDepartamento || !idMunicipio) return LugarInvalido();
    solicitud = {*nombre, *email, *contrasena, *idPais, *idDepartamento, *idMunicipio};
    return std::nullopt;
}

Respuesta RutasCuentas::LugarInvalido() {
    return Respuesta::DatosInvalidos("Elige un país, un departamento y un municipio válidos.");
}

// The order matters: the form gives the address that the budget is keyed by, and the mail place is
// secured before Decidir can change the store. A full mail pool thus leaves no registration behind
// without its code.
Avance RutasCuentas::Registro(const Peticion& p) const {
    SolicitudRegistro solicitud;
    if (auto rechazo = LeerRegistro(p, solicitud)) return *rechazo;
    if (auto rechazo = Cupos::Registro(contexto_, p, solicitud.email)) return *rechazo;
    auto plaza = contexto_.diferido.Reservar();
    if (!plaza) return Respuesta::Ocupado();
    return ResponderRegistro(p, registros_.Decidir(solicitud), std::move(*plaza));
}

// The first three outcomes send no mail and return at once. Nueva and Pendiente go on to a shared
// answer, which is handed to Entregar when a code was issued and replaced by the mail error if
// sending fails.
Avance RutasCuentas::ResponderRegistro(const Peticion& p, const DecisionRegistro& d, Cuadrilla::Plaza plaza) const {
    switch (d.desenlace) {
    case DesenlaceRegistro::LugarInvalido: return LugarInvalido();
    case DesenlaceRegistro::YaRegistrado:
        return Respuesta(409, "DATOS_INVALIDOS",
                         "Ese correo ya está registrado. Inicia sesión o recupera tu contraseña.");
    case DesenlaceRegistro::Cambiado:
        return Respuesta(409, "REINTENTAR", "Tu registro cambió mientras lo enviabas. Inténtalo de nuevo.");
    case DesenlaceRegistro::Nueva:
    case DesenlaceRegistro::Pendiente: break;
    }
    const Limites& l = contexto_.limites;
    // A pending address is answered as a new one: the answer must not tell that it was pending.
    Respuesta ok = Respuesta::Ok("Te enviamos un código de 6 números a tu correo. Escríbelo para activar tu cuenta.")
                       .Con("email", d.cuenta.email)
                       .Con("segundos", l.esperaReenvio);
    // Without a new code nothing is mailed, yet the answer stays the same, so the client cannot
    // tell the difference.
    if (!d.emision.codigo) return ok;
    // A later registration's code is bound to its own data, not yet to the account.
    const Destino destino = d.desenlace == DesenlaceRegistro::Nueva ? Destino::Cuenta : Destino::Pendiente;
    return Entregar(std::move(plaza), p, d.cuenta, *d.emision.codigo, std::move(ok), destino);
}

Respuesta RutasCuentas::Verificar(const Peticion& p) const {
    const auto email = p.CampoCorreo("Email");
    const auto codigo = p.CampoRecortado("codigo");
    if (auto rechazo = Rechazos::CorreoYCodigo(email, codigo)) return *rechazo;
    struct Resultado {
        Comprobacion comprobacion;
        Cuenta cuenta{};
        std::string token{};
    };
    // Finding the account, spending the code, marking the address verified and opening the session
    // form one write. Two kinds of code are accepted: a later registration's is tried first, and
    // the account's own only when that one does not match.
    Resultado r = contexto_.base.Escribir([&](Conexion& c) -> Resultado {
        // Held to the commit: a code is spent once and opens one session.
        auto cuenta = Usuarios::TomarPorCorreo(c, *email);
        // An unknown address and an already verified one give the same result, so the refusal does
        // not tell them apart.
        if (!cuenta || cuenta->verificado) return {{ResultadoCodigo::Inexistente}};
        if (auto datos = pendientes_.Canjear(c, cuenta->id, *codigo)) {
            // A later registration's code: its own data become the account's.
            Usuarios::ReemplazarPendiente(c, cuenta->id, *datos);
            cuenta->nombre = datos->nombre;
            // The account now holds the later registration's data, so the code mailed for the
            // earlier data is discarded along with it.
            contexto_.codigos.Descartar(c, cuenta->id, Proposito::Verificacion);
        } else {
            const Comprobacion comprobacion =
                contexto_.codigos.Comprobar(c, cuenta->id, Proposito::Verificacion, *codigo);
            if (comprobacion.resultado != ResultadoCodigo::Correcto) return {comprobacion, *cuenta};
        }
        // Reached with either kind of code: registrations still waiting for this address are
        // dropped, so their codes cannot replace the data of an account that is now verified.
        RegistrosPendientes::Olvidar(c, cuenta->id);
        Usuarios::MarcarVerificado(c, cuenta->id);
        return {{ResultadoCodigo::Correcto}, *cuenta, contexto_.sesiones.Abrir(c, cuenta->id)};
    });
    if (r.comprobacion.resultado != ResultadoCodigo::Correcto) {
        Anotar("codigo_incorrecto", p, r.cuenta.id);
        return Rechazos::Codigo(r.comprobacion);
    }
    Anotar("correo_verificado", p, r.cuenta.id);
    return Sesion("¡Listo, " + r.cuenta.nombre + "! Tu correo quedó verificado.", r.cuenta, r.token);
}

// Follows the same order as Registro: address, budget, mail place, then the store. The account is
// taken before the code is issued, so two simultaneous requests cannot both pass the resend gap.
Avance RutasCuentas::Reenviar(const Peticion& p) const {
    const auto email = p.CampoCorreo("Email");
    if (!email || !Reglas::EsCorreoValido(*email)) return Respuesta::DatosInvalidos("Escribe un correo válido.");
    if (auto rechazo = Cupos::Envio(contexto_, p, *email)) return *rechazo;
    auto plaza = contexto_.diferido.Reservar();
    if (!plaza) return Respuesta::Ocupado();
    struct Resultado {
        std::optional<Cuenta> cuenta;
        Emision emision;
    };
    Resultado r = contexto_.base.Escribir([&](Conexion& c) -> Resultado {
        auto cuenta = Usuarios::TomarPorCorreo(c, *email);
        if (!cuenta || cuenta->verificado) return {};
        return {cuenta, contexto_.codigos.Emitir(c, cuenta->id, Proposito::Verificacion, Espera::Respetar)};
    });
    if (r.emision.espera > 0) {
        return Respuesta(429, "ESPERA", "Espera " + Segundos(r.emision.espera) + " antes de pedir otro código.")
            .Con("segundos", r.emision.espera);
    }
    // Unknown and already verified addresses get the same words as a sent code.
    Respuesta enviado = Respuesta::Ok("Si tu registro está pendiente, te enviamos un código nuevo a tu correo.")
                            .Con("segundos", contexto_.limites.esperaReenvio);
    if (!r.emision.codigo) return enviado;
    // Reading r.cuenta is sound here because the only return that can carry a code also carries
    // the account.
    return Entregar(std::move(*plaza), p, *r.cuenta, *r.emision.codigo, std::move(enviado));
}

// Closes only the session that made the request, found by its fingerprint. p.usuario is read
// without a test, which holds because the route is registered with Acceso::Sesion.
Respuesta RutasCuentas::Logout(const Peticion& p) const {
    contexto_.base.Escribir([&](Conexion& c) { contexto_.sesiones.Cerrar(c, p.usuario->huellaSesion); });
    return Respuesta::Ok("Cerraste tu sesión.");
}

}  // namespace servicio
