#include "service/src/accounts/Credenciales.h"

#include "service/src/accounts/GrupoCliente.h"

namespace servicio {

Credenciales::Credenciales(const Contexto& contexto) : contexto_(contexto) {}

ResultadoCredenciales Credenciales::Comprobar(const std::string& email, const std::string& cliente,
                                              const std::optional<std::string>& hash,
                                              std::string_view contrasena) const {
    const std::string grupo = GrupoCliente::De(cliente);
    const TurnoContrasena turno =
        contexto_.base.Escribir([&](Conexion& c) { return contexto_.limitador.Reservar(c, email, grupo); });
    if (turno.bloqueado) return {EstadoCredenciales::Bloqueada, 0, turno.segundos};
    if (turno.espera > 0) return {EstadoCredenciales::EnEspera, turno.restantes, turno.espera};
    bool correcta = false;
    if (hash) {
        correcta = contexto_.contrasenas.Verificar(*hash, contrasena);
    } else {
        contexto_.contrasenas.VerificarFicticio(contrasena);
    }
    if (!correcta) return {EstadoCredenciales::Incorrecta, turno.restantes, 0};
    contexto_.base.Escribir([&](Conexion& c) { contexto_.limitador.Liberar(c, email, grupo); });
    return {EstadoCredenciales::Correcta};
}

Respuesta Credenciales::Bloqueo(std::int64_t segundos) {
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
