/*
 * Judges a password try in up to three steps: one transaction books the try and reads the account,
 * the slow hash runs outside it, and a second transaction clears the failures once the password
 * proved right. A locked or waiting client is turned away before any hashing. The two static
 * methods word a lock and a wait as 429 answers.
 */
#include "service/src/accounts/Credenciales.h"

#include "service/src/accounts/GrupoCliente.h"

namespace servicio {

Credenciales::Credenciales(const Contexto& contexto) : contexto_(contexto) {}

ResultadoCredenciales Credenciales::Comprobar(const std::string& email, const std::string& cliente,
                                              std::string_view contrasena,
                                              const std::function<std::optional<Cuenta>(Conexion&)>& buscar,
                                              const std::function<void(Conexion&, const Cuenta&)>& alAcertar) const {
    const std::string grupo = GrupoCliente::De(cliente);
    struct Reserva {
        TurnoContrasena turno;
        std::optional<Cuenta> cuenta;
    };
    // buscar runs even when the limiter refuses, so a refusal carries the account too.
    const Reserva reserva = contexto_.base.Escribir([&](Conexion& c) {
        TurnoContrasena turno = contexto_.limitador.Reservar(c, email, grupo);
        return Reserva{turno, buscar(c)};
    });
    const TurnoContrasena& turno = reserva.turno;
    if (turno.bloqueado) return {EstadoCredenciales::Bloqueada, 0, turno.segundos, reserva.cuenta};
    if (turno.espera > 0) return {EstadoCredenciales::EnEspera, turno.restantes, turno.espera, reserva.cuenta};
    bool correcta = false;
    if (reserva.cuenta) {
        correcta = contexto_.contrasenas.Verificar(reserva.cuenta->hash, contrasena);
    } else {
        contexto_.contrasenas.VerificarFicticio(contrasena);
    }
    // Nothing is written for a wrong password: the booking already counted this try as a failure,
    // and turno.restantes already leaves it out.
    if (!correcta) return {EstadoCredenciales::Incorrecta, turno.restantes, 0, reserva.cuenta};
    contexto_.base.Escribir([&](Conexion& c) {
        contexto_.limitador.Liberar(c, email, grupo);
        // correcta becomes true only in the branch that has an account, so the optional holds a
        // value here. It is the account as read before the hash, not a fresh row.
        alAcertar(c, *reserva.cuenta);
    });
    return {EstadoCredenciales::Correcta, 0, 0, reserva.cuenta};
}

Respuesta Credenciales::Bloqueo(std::int64_t segundos) {
    // Rounds up, so the wait is never understated: 60 seconds give 1 minute, 61 give (61 + 59) /
    // 60 = 2.
    const std::int64_t minutos = (segundos + 59) / 60;
    return Respuesta(429, "BLOQUEADO",
                     "Por seguridad, el ingreso con este correo desde tu red está bloqueado. Inténtalo de nuevo en " +
                         std::to_string(minutos) + (minutos == 1 ? " minuto." : " minutos."))
        .Con("segundos", segundos)
        .Con("intentos_restantes", 0);
}

Respuesta Credenciales::Espera(std::int64_t segundos) {
    // "ERROR" like a wrong password, so the app shows the words; it never holds the request.
    return Respuesta(429, "ERROR",
                     "Por seguridad, este correo recibió demasiados intentos. Vuelve a intentarlo en " +
                         std::to_string(segundos) + (segundos == 1 ? " segundo." : " segundos."))
        .Con("segundos", segundos)
        .Con("intentos_restantes", 0);
}

}  // namespace servicio
