#include "service/src/routes/RutasRecuperacion.h"

#include "service/src/mail/Avisos.h"
#include "service/src/accounts/Cuenta.h"
#include "service/src/routes/Rechazos.h"
#include "service/src/accounts/Reglas.h"

namespace servicio {

namespace {

Respuesta PermisoInvalido() {
    return Respuesta(403, "PERMISO_INVALIDO",
                     "El permiso para cambiar la contraseña no es válido o ya venció. Pide un código nuevo.");
}

}  // namespace

RutasRecuperacion::RutasRecuperacion(const Contexto& contexto) : contexto_(contexto) {}

void RutasRecuperacion::Registrar(Enrutador& enrutador) {
    enrutador.Agregar("POST", "recuperar/enviar", Acceso::Libre, [this](const Peticion& p) { return Enviar(p); });
    enrutador.Agregar("POST", "recuperar/validar", Acceso::Libre, [this](const Peticion& p) { return Validar(p); });
    enrutador.Agregar("POST", "recuperar/cambiar", Acceso::Libre, [this](const Peticion& p) { return Cambiar(p); });
}

std::string RutasRecuperacion::HuellaPermiso(std::int64_t idUsuario, const std::string& permiso) const {
    return contexto_.secretos.Huella("permiso:" + std::to_string(idUsuario), permiso);
}

bool RutasRecuperacion::PermisoVigente(Conexion& c, std::int64_t idUsuario, const std::string& permiso) const {
    auto fila = c.Preparar("SELECT huella FROM permisos WHERE id_usuario = ? AND expira > ?");
    fila.Con(idUsuario, contexto_.reloj.Ahora());
    return fila.Fila() && Secretos::Iguales(fila.Texto(0), HuellaPermiso(idUsuario, permiso));
}

Respuesta RutasRecuperacion::Enviar(const Peticion& p) const {
    const auto email = p.CampoCorreo("email");
    if (!email) return Respuesta::DatosInvalidos("Escribe tu correo.");
    if (auto rechazo = Rechazos::Correo(*email)) return *rechazo;
    struct Resultado {
        std::optional<Cuenta> cuenta;
        Emision emision;
    };
    Resultado r = contexto_.base.Escribir([&](Conexion& c) -> Resultado {
        auto cuenta = Cuenta::PorCorreo(c, *email);
        if (!cuenta) return {};
        return {cuenta, contexto_.codigos.Emitir(c, cuenta->id, Proposito::Recuperacion, Espera::Respetar)};
    });
    if (r.emision.codigo) {
        // A failed delivery is logged and the code dropped; the answer stays the same so it
        // never tells whether the address has an account.
        contexto_.codigos.Entregar(r.cuenta->id, Proposito::Recuperacion,
                                   Avisos::Recuperacion(r.cuenta->email, r.cuenta->nombre, *r.emision.codigo,
                                                        contexto_.limites.vigenciaCodigo));
    }
    return Respuesta::Ok("Si el correo está registrado, te enviamos un código para cambiar tu contraseña.")
        .Con("segundos", contexto_.limites.esperaReenvio);
}

Respuesta RutasRecuperacion::Validar(const Peticion& p) const {
    const auto email = p.CampoCorreo("email");
    const auto codigo = p.CampoRecortado("codigo");
    if (auto rechazo = Rechazos::CorreoYCodigo(email, codigo)) return *rechazo;
    struct Resultado {
        Comprobacion comprobacion;
        std::string permiso{};
    };
    Resultado r = contexto_.base.Escribir([&](Conexion& c) -> Resultado {
        const auto cuenta = Cuenta::PorCorreo(c, *email);
        if (!cuenta) return {{ResultadoCodigo::Inexistente}};
        const Comprobacion comprobacion =
            contexto_.codigos.Comprobar(c, cuenta->id, Proposito::Recuperacion, *codigo);
        if (comprobacion.resultado != ResultadoCodigo::Correcto) return {comprobacion};
        std::string permiso = Secretos::TokenNuevo();
        c.Preparar(
             "INSERT INTO permisos(id_usuario, huella, expira) VALUES(?, ?, ?) "
             "ON CONFLICT(id_usuario) DO UPDATE SET huella = excluded.huella, expira = excluded.expira")
            .Con(cuenta->id, HuellaPermiso(cuenta->id, permiso),
                 contexto_.reloj.Ahora() + contexto_.limites.vigenciaPermiso)
            .Ejecutar();
        return {comprobacion, std::move(permiso)};
    });
    if (r.comprobacion.resultado != ResultadoCodigo::Correcto) return Rechazos::Codigo(r.comprobacion);
    return Respuesta::Ok("Código correcto. Ahora escribe tu nueva contraseña.").Con("permiso", r.permiso);
}

Respuesta RutasRecuperacion::Cambiar(const Peticion& p) const {
    const auto email = p.CampoCorreo("email");
    const auto permiso = p.CampoRecortado("permiso");
    const auto nueva = p.Campo("nueva_contra");
    if (!email || !permiso || !nueva || email->empty() || nueva->empty()) {
        return Respuesta::DatosInvalidos("Faltan datos para cambiar la contraseña.");
    }
    if (!Secretos::EsTokenBienFormado(*permiso)) return PermisoInvalido();
    if (!Reglas::EsContrasenaValida(*nueva)) return Rechazos::ReglaContrasena();
    // Checked once before the slow hash (so a made-up permit costs nothing) and again, and
    // spent, in the transaction that changes the password.
    const auto cuenta = contexto_.base.Leer([&](Conexion& c) -> std::optional<Cuenta> {
        auto encontrada = Cuenta::PorCorreo(c, *email);
        if (!encontrada || !PermisoVigente(c, encontrada->id, *permiso)) return std::nullopt;
        return encontrada;
    });
    if (!cuenta) return PermisoInvalido();
    const std::string hash = contexto_.contrasenas.Cifrar(*nueva);
    const bool cambiada = contexto_.base.Escribir([&](Conexion& c) {
        if (!PermisoVigente(c, cuenta->id, *permiso)) return false;
        c.Preparar("DELETE FROM permisos WHERE id_usuario = ?").Con(cuenta->id).Ejecutar();
        c.Preparar("UPDATE usuarios SET hash = ? WHERE id = ?").Con(hash, cuenta->id).Ejecutar();
        contexto_.sesiones.CerrarTodas(c, cuenta->id);
        contexto_.limitador.Liberar(c, cuenta->email);
        return true;
    });
    if (!cambiada) return PermisoInvalido();
    return Respuesta::Ok("Tu contraseña se cambió. Ya puedes iniciar sesión con ella.");
}

}  // namespace servicio
