/*
 * Runs a password check in three steps: book a try, verify the hash, and clear the client's count
 * if the password matched. Booking and clearing are separate Escribir calls with the slow hash
 * between them, so neither write waits for it. A refused try carries the seconds left, a failed
 * one the tries left.
 */
#include "service/src/accounts/Credenciales.h"

namespace servicio {

Credenciales::Credenciales(const Contexto& contexto) : contexto_(contexto) {}

ResultadoCredenciales Credenciales::Comprobar(const std::string& email, const std::string& cliente,
                                              const std::optional<std::string>& hash,
                                              std::string_view contrasena) const {
    const TurnoContrasena turno =
        contexto_.base.Escribir([&](Conexion& c) { return contexto_.limitador.Reservar(c, email, cliente); });
    if (turno.bloqueado) return {EstadoCredenciales::Bloqueada, 0, turno.segundos};
    bool correcta = false;
    if (hash) {
        correcta = contexto_.contrasenas.Verificar(*hash, contrasena);
    } else {
        contexto_.contrasenas.VerificarFicticio(contrasena);
    }
    if (!correcta) return {EstadoCredenciales::Incorrecta, turno.restantes, 0};
    // A wrong password leaves the booked try in place as the recorded failure. Success drops the
    // client's whole count for this address, not just this try.
    contexto_.base.Escribir([&](Conexion& c) { contexto_.limitador.Liberar(c, email, cliente); });
    return {EstadoCredenciales::Correcta};
}

Respuesta Credenciales::Bloqueo(std::int64_t segundos) {
    // Rounds up so that a wait is never announced as 0 minutes: 1 to 60 seconds give 1, and 61
    // gives (61 + 59) / 60 = 2.
    const std::int64_t minutos = (segundos + 59) / 60;
    return Respuesta(429, "BLOQUEADO",
                     "Por seguridad, el ingreso con este correo desde tu red está bloqueado. Inténtalo de nuevo en " +
                         std::to_string(minutos) + (minutos == 1 ? " minuto." : " minutos."))
        .Con("segundos", segundos)
        .Con("intentos_restantes", 0);
}

}  // namespace servicio
