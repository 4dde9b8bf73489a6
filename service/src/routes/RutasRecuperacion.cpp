/*
 * Recovers a forgotten password without a session, through three public routes called in order.
 * Enviar issues a code and queues its mail, Validar trades the code for a permit, and Cambiar
 * spends the permit to set the new password. The steps share no state in memory: codes and permits
 * live in the database, and the client sends the address again each time. Writing steps take the
 * account through TomarCuentaDe, so that concurrent requests for it go one after another.
 */
#include "service/src/routes/RutasRecuperacion.h"

#include "service/src/mail/Avisos.h"
#include "service/src/routes/Cupos.h"
#include "service/src/routes/Rechazos.h"
#include "service/src/accounts/EventosSeguridad.h"
#include "service/src/accounts/PedidosRecuperacion.h"
#include "service/src/accounts/Permisos.h"
#include "service/src/accounts/Reglas.h"
#include "service/src/accounts/Usuarios.h"

namespace servicio {

namespace {

// One answer for a malformed, unknown, expired or already spent permit and for an address without
// an account, so the caller cannot tell which it was.
Respuesta PermisoInvalido() {
    return Respuesta(403, "PERMISO_INVALIDO",
                     "El permiso para cambiar la contraseña no es válido o ya venció. Pide un código nuevo.");
}

}  // namespace

RutasRecuperacion::RutasRecuperacion(const Contexto& contexto) : contexto_(contexto) {}

void RutasRecuperacion::Registrar(Enrutador& enrutador) {
    enrutador.Agregar("POST", "recuperar/enviar", Acceso::Libre, [this](const Peticion& p) { return Enviar(p); });
    enrutador.Agregar("POST", "recuperar/validar", Acceso::Libre, [this](const Peticion& p) { return Validar(p); });
    enrutador.Agregar("POST", "recuperar/cambiar", Acceso::Libre, [this](const Peticion& p) { return Cambiar(p); },
                      Carril::Hash);
}

// The account id is part of the label, for example "permiso:42", so a permit issued to account 42
// does not match when it is presented for account 43.
std::string RutasRecuperacion::HuellaPermiso(std::int64_t idUsuario, const std::string& permiso) const {
    return contexto_.secretos.Huella("permiso:" + std::to_string(idUsuario), permiso);
}

// The database holds the fingerprint and not the permit, so the one presented is fingerprinted
// again and compared. An account with no live permit gives false.
bool RutasRecuperacion::PermisoVigente(Conexion& c, std::int64_t idUsuario, const std::string& permiso) const {
    const auto huella = Permisos::Vigente(c, idUsuario, contexto_.reloj.Ahora());
    return huella && Secretos::Iguales(*huella, HuellaPermiso(idUsuario, permiso));
}

// Stores a fingerprint of the address, not the address itself.
void RutasRecuperacion::AnotarPedido(Conexion& c, const std::string& email) const {
    PedidosRecuperacion::Anotar(c, contexto_.secretos.Huella("pedido-recuperacion", email), contexto_.reloj.Ahora(),
                                contexto_.limites.edadPurga);
}

// The time passed is the cut-off for previous addresses: now minus vueltaCorreo. This version
// takes no hold, which suits the read-only check in Cambiar; anything that writes needs
// TomarCuentaDe.
std::optional<Cuenta> RutasRecuperacion::CuentaDe(Conexion& c, const std::string& email) const {
    return Usuarios::ParaRecuperar(c, email, contexto_.reloj.Ahora() - contexto_.limites.vueltaCorreo);
}

std::optional<Cuenta> RutasRecuperacion::TomarCuentaDe(Conexion& c, const std::string& email) const {
    return Usuarios::TomarParaRecuperar(c, email, contexto_.reloj.Ahora() - contexto_.limites.vueltaCorreo);
}

// The answer is the same whether or not a code was issued: an unknown address, or a code withheld
// because of the wait, just leaves r.emision.codigo empty and no mail is queued.
Respuesta RutasRecuperacion::Enviar(const Peticion& p) const {
    const auto email = p.CampoCorreo("email");
    if (!email) return Respuesta::DatosInvalidos("Escribe tu correo.");
    if (auto rechazo = Rechazos::Correo(*email)) return *rechazo;
    const Limites& l = contexto_.limites;
    if (auto rechazo = Cupos::Envio(contexto_, p, *email)) return *rechazo;
    // Reserved for known and unknown addresses alike, so both do the same work.
    auto plaza = contexto_.diferido.Reservar();
    if (!plaza) return Respuesta::Ocupado();
    struct Resultado {
        std::optional<Cuenta> cuenta;
        Emision emision;
    };
    Resultado r = contexto_.base.Escribir([&](Conexion& c) -> Resultado {
        AnotarPedido(c, *email);
        auto cuenta = TomarCuentaDe(c, *email);
        if (!cuenta) return {};
        // Unlike the address change in the profile, this respects the wait between codes, since
        // anyone can ask for one here.
        return {cuenta, contexto_.codigos.Emitir(c, cuenta->id, Proposito::Recuperacion, Espera::Respetar)};
    });
    // The code goes to the address asked for: the account's, or the one it came from.
    if (r.emision.codigo) {
        EventosSeguridad::Anotar(contexto_.bitacora, "codigo_recuperacion_enviado", p.cliente, r.cuenta->id);
        contexto_.diferido.Enviar(std::move(*plaza),
                                  Avisos::Recuperacion(*email, r.cuenta->nombre, *r.emision.codigo, l.vigenciaCodigo));
    }
    return Respuesta::Ok("Si el correo está registrado, te enviamos un código para cambiar tu contraseña.")
        .Con("segundos", l.esperaReenvio);
}

Respuesta RutasRecuperacion::Validar(const Peticion& p) const {
    const auto email = p.CampoCorreo("email");
    const auto codigo = p.CampoRecortado("codigo");
    if (auto rechazo = Rechazos::CorreoYCodigo(email, codigo)) return *rechazo;
    if (auto rechazo = Cupos::Recuperacion(contexto_, p)) return *rechazo;
    // Stays 0 when the address leads to no account, and the log line below is then written with
    // that 0.
    std::int64_t idCuenta = 0;
    const std::optional<std::string> permiso = contexto_.base.Escribir([&](Conexion& c) -> std::optional<std::string> {
        // Every address writes its request, known or not, with or without a live code: a row
        // written for some and not for others would tell them apart by the time taken.
        AnotarPedido(c, *email);
        // Held to the commit: a code is spent once and gives one permit.
        const auto cuenta = TomarCuentaDe(c, *email);
        if (!cuenta) return std::nullopt;
        idCuenta = cuenta->id;
        const Comprobacion comprobacion =
            contexto_.codigos.Comprobar(c, cuenta->id, Proposito::Recuperacion, *codigo);
        if (comprobacion.resultado != ResultadoCodigo::Correcto) return std::nullopt;
        // The permit in clear goes to the client in this answer alone; what is saved is its
        // fingerprint and its expiry, the current time plus vigenciaPermiso.
        std::string nuevo = Secretos::TokenNuevo();
        Permisos::Guardar(c, cuenta->id, HuellaPermiso(cuenta->id, nuevo),
                          contexto_.reloj.Ahora() + contexto_.limites.vigenciaPermiso);
        return nuevo;
    });
    const char* evento = permiso ? "codigo_recuperacion_correcto" : "codigo_recuperacion_incorrecto";
    EventosSeguridad::Anotar(contexto_.bitacora, evento, p.cliente, idCuenta);
    // An unknown address and a wrong code end in the same refusal; just the security log tells
    // them apart, by the account id.
    if (!permiso) return Rechazos::CodigoRecuperacion();
    return Respuesta::Ok("Código correcto. Ahora escribe tu nueva contraseña.").Con("permiso", *permiso);
}

// The checks run from cheap to costly: fields, permit format, password rule, quota, a database
// read, and last the hash.
Respuesta RutasRecuperacion::Cambiar(const Peticion& p) const {
    const auto email = p.CampoCorreo("email");
    const auto permiso = p.CampoRecortado("permiso");
    const auto nueva = p.Campo("nueva_contra");
    if (!email || !permiso || !nueva || email->empty() || nueva->empty()) {
        return Respuesta::DatosInvalidos("Faltan datos para cambiar la contraseña.");
    }
    if (!Secretos::EsTokenBienFormado(*permiso)) return PermisoInvalido();
    if (!Reglas::EsContrasenaValida(*nueva)) return Rechazos::ReglaContrasena();
    if (auto rechazo = Cupos::Recuperacion(contexto_, p)) return *rechazo;
    // Checked once before the slow hash (so a made-up permit costs nothing) and again, and
    // spent, in the transaction that changes the password.
    const auto cuenta = contexto_.base.Leer([&](Conexion& c) -> std::optional<Cuenta> {
        auto encontrada = CuentaDe(c, *email);
        if (!encontrada || !PermisoVigente(c, encontrada->id, *permiso)) return std::nullopt;
        return encontrada;
    });
    if (!cuenta) return PermisoInvalido();
    // Reserved before the hash and the write, so a full queue leaves the permit unspent and the
    // client can try again with it.
    auto aviso = contexto_.diferido.Reservar();
    if (!aviso) return Respuesta::Ocupado();
    const std::string hash = contexto_.contrasenas.Cifrar(*nueva);
    const bool cambiada = contexto_.base.Escribir([&](Conexion& c) {
        // Held to the commit: a permit changes the password once.
        const auto tomada = TomarCuentaDe(c, *email);
        // Everything is checked again because the hash takes time: meanwhile the permit may have
        // expired or been spent, or the address may have come to lead to another account.
        if (!tomada || tomada->id != cuenta->id || !PermisoVigente(c, cuenta->id, *permiso)) return false;
        Permisos::Borrar(c, cuenta->id);
        contexto_.codigos.Descartar(c, cuenta->id, Proposito::Recuperacion);
        Usuarios::CambiarHash(c, cuenta->id, hash);
        // If the account moved from A to B and the request names A, tomada->email is B. The two
        // differ, so A becomes the account's address again.
        if (tomada->email != *email) {
            // Recovered through the address it changed away from: the change is undone.
            Usuarios::VolverAlAnterior(c, cuenta->id);
            // A pending verification code belonged to the address that was just undone.
            contexto_.codigos.Descartar(c, cuenta->id, Proposito::Verificacion);
        }
        // No session is spared, since the caller of this route has none to keep.
        contexto_.sesiones.CerrarTodas(c, cuenta->id);
        contexto_.limitador.LiberarTodos(c, *email);
        return true;
    });
    if (!cambiada) return PermisoInvalido();
    EventosSeguridad::Anotar(contexto_.bitacora, "contrasena_recuperada", p.cliente, cuenta->id);
    // Goes to the address used for the recovery, which by now is the account's address in either
    // case.
    contexto_.diferido.Enviar(std::move(*aviso),
                              Avisos::CambioContrasena(*email, cuenta->nombre, contexto_.reloj.Ahora()));
    return Respuesta::Ok("Tu contraseña se cambió. Ya puedes iniciar sesión con ella.");
}

}  // namespace servicio
