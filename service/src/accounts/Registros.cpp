#include "service/src/accounts/Registros.h"

#include "service/src/accounts/Usuarios.h"
#include "service/src/park/Lugares.h"

namespace servicio {

Registros::Registros(const Contexto& contexto)
    : contexto_(contexto), pendientes_(contexto.secretos, contexto.reloj, contexto.limites) {}

DecisionRegistro Registros::Decidir(const SolicitudRegistro& s) const {
    // The slow hash runs outside the write transaction, and only when the address may still take it.
    const auto previa = contexto_.base.Leer([&](Conexion& c) { return Usuarios::PorCorreo(c, s.email); });
    const std::optional<std::string> hash =
        previa && previa->verificado ? std::nullopt : std::optional(contexto_.contrasenas.Cifrar(s.contrasena));
    return contexto_.base.Escribir([&](Conexion& c) { return DecidirEn(c, s, hash); });
}

DecisionRegistro Registros::DecidirEn(Conexion& c, const SolicitudRegistro& s,
                                      const std::optional<std::string>& hash) const {
    if (!Lugares::Valido(c, s.idPais, s.idDepartamento, s.idMunicipio)) return {DesenlaceRegistro::LugarInvalido};
    const Limites& l = contexto_.limites;
    const std::int64_t ahora = contexto_.reloj.Ahora();
    // Held to the commit: the address is claimed once, and its pending account changed by one at
    // a time. The address before the purge's accounts, as everywhere: addresses, then accounts.
    Usuarios::TomarCorreo(c, s.email);
    // Registrations are what make unverified rows, so each one clears those past their age.
    Usuarios::PurgarPendientes(c, ahora - l.edadPurga);
    auto cuenta = Usuarios::TomarPorCorreo(c, s.email);
    if (cuenta && !cuenta->RegistroPendiente()) {
        // An account moving to this address has not proved it owns it: that change gives
        // way, and the account goes back to the address it came from (still its own).
        if (cuenta->verificado || !cuenta->ConservaAnterior(ahora, l.vueltaCorreo)) {
            return {DesenlaceRegistro::YaRegistrado};
        }
        Usuarios::VolverAlAnterior(c, cuenta->id);
        contexto_.codigos.Descartar(c, cuenta->id, Proposito::Verificacion);
        cuenta.reset();
    }
    if (!cuenta && Usuarios::PorCorreoAnterior(c, s.email, ahora - l.vueltaCorreo)) {
        return {DesenlaceRegistro::YaRegistrado};
    }
    if (!hash) return {DesenlaceRegistro::Cambiado};
    const DatosRegistro datos{s.nombre, s.email, *hash, s.idMunicipio};
    if (!cuenta) {
        const std::int64_t id = Usuarios::Registrar(c, datos, ahora);
        const Cuenta nueva{id, s.nombre, s.email, *hash, Usuarios::kRolVisitante, false, "", 0, 0};
        return {DesenlaceRegistro::Nueva, nueva,
                contexto_.codigos.Emitir(c, id, Proposito::Verificacion, Espera::Ignorar)};
    }
    // A registration nobody verified keeps its data: this one gets its own code, bound to its own
    // data, so whoever registers the address again cannot change what an earlier code activates.
    Emision emision;
    emision.codigo = pendientes_.Agregar(c, cuenta->id, datos);
    cuenta->nombre = s.nombre;
    return {DesenlaceRegistro::Pendiente, *cuenta, emision};
}

}  // namespace servicio
