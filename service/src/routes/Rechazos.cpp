/*
 * Words the refusals that the account routes share and checks the inputs they have in common.
 * Functions that return an optional are checks, where nullopt lets the caller go on; the others
 * build a finished answer. Status and code word are for the client program, the message for the
 * visitor, and extra fields carry the numbers a form may need.
 */
#include "service/src/routes/Rechazos.h"

#include <algorithm>

#include "service/src/accounts/Reglas.h"
#include "service/src/common/Texto.h"

namespace servicio {

// The order picks the most useful message: an empty address is asked for, an overlong one is told
// the limit, and the general format message comes last. Length is counted in UTF-16 units, not in
// bytes.
std::optional<Respuesta> Rechazos::Correo(const std::string& email) {
    if (email.empty()) return Respuesta::DatosInvalidos("Escribe tu correo.");
    if (Texto::LargoUtf16(email) > Reglas::kLargoCorreo) {
        return Respuesta::DatosInvalidos("El correo no puede tener más de 100 caracteres.");
    }
    if (!Reglas::EsCorreoValido(email)) {
        return Respuesta::DatosInvalidos(
            "El correo no tiene un formato válido: usa una dirección como nombre@ejemplo.com, sin espacios "
            "ni tildes.");
    }
    return std::nullopt;
}

Respuesta Rechazos::ReglaContrasena() {
    return Respuesta::DatosInvalidos(
        "La contraseña debe tener de 8 a 12 caracteres, con mayúscula, minúscula, número y símbolo.");
}

Respuesta Rechazos::ReglaContrasenaPerfil() {
    return Respuesta::DatosInvalidos(
        "La contraseña debe tener de 8 a 12 caracteres, con una mayúscula y una minúscula sin tilde, un número y "
        "un símbolo (las letras con tilde y la ñ cuentan como símbolo).");
}

Respuesta Rechazos::CorreoNoEnviado() {
    return Respuesta(503, "ERROR_CORREO",
                     "No pudimos enviar el correo con tu código. Inténtalo de nuevo en unos minutos.");
}

std::optional<Respuesta> Rechazos::CorreoYCodigo(const std::optional<std::string>& email,
                                                 const std::optional<std::string>& codigo) {
    // The pointers are tested before the values, since reading an absent optional is undefined.
    if (!email || !codigo || email->empty() || codigo->empty()) {
        return Respuesta::DatosInvalidos("Escribe el código que llegó a tu correo.");
    }
    if (!Reglas::EsCodigoBienFormado(*codigo)) return Respuesta::DatosInvalidos("El código tiene 6 números.");
    return std::nullopt;
}

Respuesta Rechazos::CodigoRecuperacion() {
    return Respuesta(403, "CODIGO_INVALIDO",
                     "El código no es correcto o ya no sirve. Revisa el último correo o pide un código nuevo.");
}

// Rounds up so that a visitor is not told to return too early: 61 seconds give "2 minutos" and
// 3600 give "60 minutos". Zero or less still says "1 minuto". Hours start at 3601, which already
// rounds to 2, so they need no singular form.
std::string Rechazos::Duracion(std::int64_t segundos) {
    if (segundos <= 3600) {
        const std::int64_t minutos = std::max<std::int64_t>(1, (segundos + 59) / 60);
        return std::to_string(minutos) + (minutos == 1 ? " minuto" : " minutos");
    }
    const std::int64_t horas = (segundos + 3599) / 3600;
    return std::to_string(horas) + " horas";
}

std::optional<Respuesta> Rechazos::Tasa(std::int64_t espera) {
    if (espera <= 0) return std::nullopt;
    // The message carries the rounded wait, while "segundos" keeps the exact one.
    return Respuesta(429, "BLOQUEADO",
                     "Recibimos demasiadas solicitudes seguidas. Inténtalo de nuevo en " + Duracion(espera) + ".")
        .Con("segundos", espera);
}

Respuesta Rechazos::Codigo(const Comprobacion& comprobacion) {
    switch (comprobacion.resultado) {
    case ResultadoCodigo::Incorrecto:
        if (comprobacion.restantes > 0) {
            return Respuesta(403, "CODIGO_INVALIDO",
                             "El código no es correcto. Te quedan " + std::to_string(comprobacion.restantes) +
                                 (comprobacion.restantes == 1 ? " intento." : " intentos."))
                .Con("intentos_restantes", comprobacion.restantes);
        }
        return Respuesta(403, "CODIGO_INVALIDO", "El código no es correcto y ya no quedan intentos. Pide uno nuevo.")
            .Con("intentos_restantes", 0);
    case ResultadoCodigo::Agotado:
        return Respuesta(403, "CODIGO_INVALIDO", "Ya usaste todos los intentos de este código. Pide uno nuevo.")
            .Con("intentos_restantes", 0);
    case ResultadoCodigo::Vencido:
        return Respuesta(403, "CODIGO_INVALIDO", "El código ya venció. Pide uno nuevo.");
    case ResultadoCodigo::Inexistente:
    // Correcto is listed only to complete the switch; callers test for it first, as Verificar
    // does, because here it would get the same refusal as a missing code.
    case ResultadoCodigo::Correcto:
        break;
    }
    return Respuesta(403, "CODIGO_INVALIDO", "No hay un código vigente para ese correo. Pide uno nuevo.");
}

}  // namespace servicio
