/*
 * Serves the signed-in user's profile: reading it, renaming, changing the address or the password,
 * and confirming the current password. Handlers that need the current password go through
 * ComprobarActual, which leaves the check to credenciales_ and turns a failed one into the answer
 * to return. Correo and Contrasena first reserve places in the deferred queue, then check the
 * password, then write in one transaction, and hand over the mail after it. Correo returns an
 * Avance because its final answer depends on whether the code could be delivered.
 */
#include "service/src/routes/RutasPerfil.h"

#include "service/src/mail/Avisos.h"
#include "service/src/accounts/Permisos.h"
#include "service/src/accounts/Usuarios.h"
#include "service/src/routes/Rechazos.h"
#include "service/src/accounts/EventosSeguridad.h"
#include "service/src/accounts/Reglas.h"

namespace servicio {

RutasPerfil::RutasPerfil(const Contexto& contexto) : contexto_(contexto), credenciales_(contexto) {}

void RutasPerfil::Registrar(Enrutador& enrutador) {
    enrutador.Agregar("GET", "perfil", Acceso::Sesion, [this](const Peticion& p) { return Perfil(p); });
    enrutador.Agregar("POST", "perfil/nombre", Acceso::Sesion, [this](const Peticion& p) { return Nombre(p); });
    // The last three check the current password: a hash each.
    enrutador.Agregar("POST", "perfil/correo", Acceso::Sesion, [this](const Peticion& p) { return Correo(p); },
                      Carril::Hash);
    enrutador.Agregar("POST", "perfil/contrasena", Acceso::Sesion,
                      [this](const Peticion& p) { return Contrasena(p); }, Carril::Hash);
    enrutador.Agregar("POST", "perfil/verificar-contrasena", Acceso::Sesion,
                      [this](const Peticion& p) { return VerificarContrasena(p); }, Carril::Hash);
}

// Empty and overlong passwords are refused before the database is read or a hash is spent. The
// address given to the check comes from a fresh read by id, not from the session, and an account
// that is gone by then gets the not-signed-in answer.
std::optional<Respuesta> RutasPerfil::ComprobarActual(const Peticion& p) const {
    const auto actual = p.Campo("contrasena_actual");
    if (!actual || actual->empty()) return Respuesta::DatosInvalidos("Escribe tu contraseña actual.");
    if (!Reglas::EsLargoContrasenaAceptable(*actual)) {
        return Respuesta::DatosInvalidos("La contraseña no puede tener más de 12 caracteres.");
    }
    const std::int64_t id = p.usuario->id;
    const auto cuenta = contexto_.base.Leer([&](Conexion& c) { return Usuarios::PorId(c, id); });
    if (!cuenta) return Respuesta::NoAutenticado();
    // The lookup goes by id, so the check stays on the signed-in account even if its address
    // changes meanwhile. The last callback is empty because this check has nothing of its own to
    // write on success.
    const auto resultado = credenciales_.Comprobar(
        cuenta->email, p.cliente, *actual, [&](Conexion& c) { return Usuarios::PorId(c, id); },
        [](Conexion&, const Cuenta&) {});
    if (resultado.estado == EstadoCredenciales::Bloqueada) {
        Anotar("contrasena_actual_rechazada_bloqueo", p);
        return Credenciales::Bloqueo(resultado.segundos);
    }
    if (resultado.estado == EstadoCredenciales::EnEspera) {
        Anotar("contrasena_actual_en_espera", p);
        return Credenciales::Espera(resultado.segundos);
    }
    if (resultado.estado == EstadoCredenciales::Incorrecta) {
        Anotar("contrasena_actual_fallida", p);
        return Respuesta(403, "CONTRASENA_INCORRECTA", "La contraseña actual no es correcta.")
            .Con("intentos_restantes", resultado.restantes);
    }
    return std::nullopt;
}

// Reads p.usuario without testing it, so it may be called only from handlers whose route demands a
// session.
void RutasPerfil::Anotar(std::string_view evento, const Peticion& p) const {
    EventosSeguridad::Anotar(contexto_.bitacora, evento, p.cliente, p.usuario->id);
}

Respuesta RutasPerfil::Perfil(const Peticion& p) const {
    const UsuarioSesion& u = *p.usuario;
    return Respuesta::Ok("Estos son tus datos.").Con("Nombre", u.nombre).Con("Email", u.email).Con("rol", u.rol);
}

Respuesta RutasPerfil::Nombre(const Peticion& p) const {
    const auto nombre = p.CampoRecortado("nuevo_valor");
    // The missing field must be tested first, since the rule reads the value. Both cases share one
    // refusal.
    if (!nombre || !Reglas::EsNombreValido(*nombre)) {
        return Respuesta::DatosInvalidos("Escribe un nombre de máximo 50 caracteres.");
    }
    contexto_.base.Escribir([&](Conexion& c) { Usuarios::CambiarNombre(c, p.usuario->id, *nombre); });
    return Respuesta::Ok("Tu nombre quedó actualizado.");
}

// The cheap refusals come first, then the queue places, then the password hash, then the write.
// From the commit on the address has changed, so a failed delivery alters the message and not the
// outcome.
Avance RutasPerfil::Correo(const Peticion& p) const {
    const auto email = p.CampoCorreo("nuevo_valor");
    if (!email) return Respuesta::DatosInvalidos("Escribe tu nuevo correo.");
    if (auto rechazo = Rechazos::Correo(*email)) return *rechazo;
    if (*email == p.usuario->email) return Respuesta::DatosInvalidos("Ese ya es tu correo actual.");
    // One place is for the notice to the old address, the other for delivering the code. Both are
    // taken before the password check and the write, so a full queue refuses the request with no
    // hash spent and nothing changed.
    auto aviso = contexto_.diferido.Reservar();
    auto envio = contexto_.diferido.Reservar();
    if (!aviso || !envio) return Respuesta::Ocupado();
    if (auto rechazo = ComprobarActual(p)) return *rechazo;
    struct Resultado {
        bool ocupado = false;
        Cuenta cuenta{};
        Emision emision{};
    };
    const std::int64_t ahora = contexto_.reloj.Ahora();
    const std::int64_t vuelta = contexto_.limites.vueltaCorreo;
    // The new address must be verified before the account is used again, so every session
    // ends here and the code goes to the new address. The old one stays the account's way back.
    const Resultado r = contexto_.base.Escribir([&](Conexion& c) -> Resultado {
        // The new address is claimed once; the account's codes and address change one at a time.
        Usuarios::TomarCorreo(c, *email);
        // The address must be free both as a current address and as one left since the cut-off:
        // with ahora 1000 and vuelta 300, the cut-off passed is 700. This runs after TomarCorreo,
        // so two requests for the same address cannot both find it free.
        if (Usuarios::PorCorreo(c, *email) || Usuarios::PorCorreoAnterior(c, *email, ahora - vuelta)) return {true};
        Usuarios::TomarCuenta(c, p.usuario->id);
        const auto cuenta = Usuarios::PorId(c, p.usuario->id);
        if (!cuenta) return {true};
        // After changes in a row, the way back is the address the account had before the first.
        const std::string anterior = cuenta->ConservaAnterior(ahora, vuelta) ? cuenta->emailAnterior : cuenta->email;
        // An account that went from A to B and now goes to C is stored with C and, while
        // ConservaAnterior holds, with A as the way back. Once it no longer holds, B is stored
        // instead.
        Usuarios::CambiarCorreo(c, p.usuario->id, *email, anterior, ahora);
        // Permits and recovery codes obtained before the change end with it, in the same
        // transaction.
        Permisos::Borrar(c, p.usuario->id);
        contexto_.codigos.Descartar(c, p.usuario->id, Proposito::Recuperacion);
        contexto_.sesiones.CerrarTodas(c, p.usuario->id);
        // The account returned here was read before CambiarCorreo, so r.cuenta.email is still the
        // old address, which the notice below needs. Espera::Ignorar lets the code be issued even
        // if another was issued shortly before.
        return {false, *cuenta, contexto_.codigos.Emitir(c, p.usuario->id, Proposito::Verificacion, Espera::Ignorar)};
    });
    if (r.ocupado) return Respuesta(409, "CORREO_EN_USO", "Ese correo ya está registrado en otra cuenta.");
    Anotar("correo_cambiado", p);
    contexto_.diferido.Enviar(std::move(*aviso),
                              Avisos::CambioCorreo(r.cuenta.email, r.cuenta.nombre, *email, ahora, vuelta));
    // The type needs its namespace: inside this class, plain Correo names the method.
    std::optional<servicio::Correo> codigo;
    if (r.emision.codigo) {
        codigo = Avisos::Verificacion(*email, r.cuenta.nombre, *r.emision.codigo, contexto_.limites.vigenciaCodigo);
    }
    const std::int64_t id = p.usuario->id;
    // The step runs on the mail lane and can outlive this call, so it copies the id, the client,
    // the address and the message instead of holding references to p. It does keep this, so the
    // routes object must outlive the pending work.
    return Avance::En(std::move(*envio), Carril::Correo, [this, id, cliente = p.cliente, email = *email, codigo]() -> Avance {
        // Without an issued code there is no message, and the short circuit skips the delivery.
        // That case is logged and answered like a delivery that failed.
        const bool enviado = codigo && contexto_.codigos.Entregar(id, Proposito::Verificacion, *codigo);
        EventosSeguridad::Anotar(contexto_.bitacora, enviado ? "codigo_enviado" : "codigo_no_enviado", cliente, id);
        const std::string mensaje =
            enviado
                ? "Te enviamos un código a tu nuevo correo. Inicia sesión con él y escribe el código para "
                  "verificarlo."
                : "Tu correo cambió, pero no pudimos enviarte el código. Inicia sesión con el nuevo correo para "
                  "recibirlo.";
        return Respuesta(200, "NO_VERIFICADO", mensaje).Con("email", email);
    });
}

Respuesta RutasPerfil::Contrasena(const Peticion& p) const {
    const auto nueva = p.Campo("nueva");
    if (!nueva || nueva->empty()) return Respuesta::DatosInvalidos("Escribe tu nueva contraseña.");
    if (!Reglas::EsContrasenaValidaPerfil(*nueva)) return Rechazos::ReglaContrasenaPerfil();
    // Reserved before the two hashes, so the password is not changed when there is no room for the
    // notice about it.
    auto aviso = contexto_.diferido.Reservar();
    if (!aviso) return Respuesta::Ocupado();
    if (auto rechazo = ComprobarActual(p)) return *rechazo;
    // Hashed before Escribir, so the write transaction is not held open during the slow work.
    const std::string hash = contexto_.contrasenas.Cifrar(*nueva);
    // The session that proved the current password stays open; every other one ends, and so
    // does every way into the account that the old password's holder could have started.
    contexto_.base.Escribir([&](Conexion& c) {
        Usuarios::CambiarHash(c, p.usuario->id, hash);
        // The third argument is the fingerprint of the session to spare. Correo leaves it out, and
        // there the caller's own session ends too.
        contexto_.sesiones.CerrarTodas(c, p.usuario->id, p.usuario->huellaSesion);
        Permisos::Borrar(c, p.usuario->id);
        contexto_.codigos.Descartar(c, p.usuario->id, Proposito::Recuperacion);
    });
    Anotar("contrasena_cambiada", p);
    contexto_.diferido.Enviar(std::move(*aviso),
                              Avisos::CambioContrasena(p.usuario->email, p.usuario->nombre, contexto_.reloj.Ahora()));
    return Respuesta::Ok("Tu contraseña quedó actualizada.");
}

// Confirms and changes nothing. Correo and Contrasena do not rely on an earlier confirmation: they
// run the same check again themselves.
Respuesta RutasPerfil::VerificarContrasena(const Peticion& p) const {
    if (auto rechazo = ComprobarActual(p)) return *rechazo;
    return Respuesta::Ok("Contraseña confirmada.");
}

}  // namespace servicio
