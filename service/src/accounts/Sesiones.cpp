/*
 * Turns a random token into a database row found by the token's fingerprint, and later turns a
 * presented token back into its user. Opening and closing work on the caller's connection, so they
 * commit or roll back with the caller's other changes, while validation opens its own read and, at
 * times, a separate write. The fingerprint that validation returns is what the closing calls take,
 * so the token itself isn't needed to end a session.
 */
#include "service/src/accounts/Sesiones.h"

#include "service/src/accounts/Usuarios.h"

namespace servicio {

namespace {

constexpr const char* kProposito = "sesion";

}  // namespace

Sesiones::Sesiones(BaseDatos& base, const Secretos& secretos, const Reloj& reloj, const Limites& limites)
    : base_(base), secretos_(secretos), reloj_(reloj), limites_(limites) {}

std::string Sesiones::Abrir(Conexion& conexion, std::int64_t idUsuario) const {
    const std::int64_t ahora = reloj_.Ahora();
    std::string token = Secretos::TokenNuevo();
    // Clears this user's dead rows as new ones come in. The test `expira <= ahora` is the exact
    // opposite of the one in Validar: a session expiring at 1000 is already refused at 1000 and
    // can be deleted then.
    conexion.Preparar("DELETE FROM sesiones WHERE id_usuario = ? AND expira <= ?").Con(idUsuario, ahora).Ejecutar();
    conexion.Preparar("INSERT INTO sesiones(huella, id_usuario, expira) VALUES(?, ?, ?)")
        .Con(secretos_.Huella(kProposito, token), idUsuario, ahora + limites_.vigenciaSesion)
        .Ejecutar();
    Usuarios::AnotarAcceso(conexion, idUsuario, ahora);
    return token;
}

std::optional<UsuarioSesion> Sesiones::Validar(std::string_view token) const {
    if (!Secretos::EsTokenBienFormado(token)) return std::nullopt;
    const std::int64_t ahora = reloj_.Ahora();
    const std::string huella = secretos_.Huella(kProposito, token);
    std::int64_t ultimoAcceso = 0;
    auto usuario = base_.Leer([&](Conexion& c) -> std::optional<UsuarioSesion> {
        auto fila = c.Preparar("SELECT id_usuario FROM sesiones WHERE huella = ? AND expira > ?");
        fila.Con(huella, ahora);
        if (!fila.Fila()) return std::nullopt;
        const auto cuenta = Usuarios::PorId(c, fila.Entero(0));
        // CambiarCorreo clears `verificado`, so open sessions stop validating after an address
        // change until the flag is set again, without their rows being touched here.
        if (!cuenta || !cuenta->verificado) return std::nullopt;
        ultimoAcceso = cuenta->ultimoAcceso;
        return UsuarioSesion{cuenta->id, cuenta->nombre, cuenta->email, cuenta->rol, huella};
    });
    // The visitor list shows minutes, so the last access is rewritten at most once a minute
    // instead of on every request.
    if (usuario && ahora - ultimoAcceso >= limites_.refrescoAcceso) {
        base_.Escribir([&](Conexion& c) { Usuarios::AnotarAcceso(c, usuario->id, ahora); });
    }
    return usuario;
}

void Sesiones::Cerrar(Conexion& conexion, const std::string& huella) const {
    conexion.Preparar("DELETE FROM sesiones WHERE huella = ?").Con(huella).Ejecutar();
}

void Sesiones::CerrarTodas(Conexion& conexion, std::int64_t idUsuario, const std::string& excepto) const {
    conexion.Preparar("DELETE FROM sesiones WHERE id_usuario = ? AND huella <> ?").Con(idUsuario, excepto).Ejecutar();
}

}  // namespace servicio
