/*
 * Builds the subject and body of four account messages: two that carry a code and two that report
 * a change already made. Each method is a pure text builder that returns a Correo and sends
 * nothing. Bodies use bare \n line ends and share one signature. The braces fill Correo by
 * position, so the order is address, subject, body.
 */
#include "service/src/mail/Avisos.h"

#include "service/src/common/Fechas.h"

namespace servicio {

namespace {

// Rounds up, so a partial minute counts as a whole one: 61 seconds gives (61 + 59) / 60 = 2
// minutos, and 60 gives 1 minuto. Zero gives "0 minutos".
std::string Minutos(std::int64_t segundos) {
    const std::int64_t minutos = (segundos + 59) / 60;
    return std::to_string(minutos) + (minutos == 1 ? " minuto" : " minutos");
}

// Starts with a newline because each body already ends its last line, which leaves one blank line
// before the signature.
const char* kFirma = "\nTelvarion, el parque de los mitos y leyendas\n";

}  // namespace

// The code stands indented on a line of its own, as in Recuperacion. The lifetime is passed in
// seconds and shown in minutes.
Correo Avisos::Verificacion(const std::string& para, const std::string& nombre, const std::string& codigo,
                            std::int64_t vigenciaSegundos) {
    return {para, "Tu código de verificación de Telvarion",
            "Hola, " + nombre + ":\n\n" +
                "Para verificar tu correo en Telvarion, escribe este código en la aplicación:\n\n" +
                "    " + codigo + "\n\n" +
                "El código vence en " + Minutos(vigenciaSegundos) + " y sirve una sola vez.\n" +
                "Si no pediste este código, puedes ignorar este mensaje.\n" + kFirma};
}

Correo Avisos::Recuperacion(const std::string& para, const std::string& nombre, const std::string& codigo,
                            std::int64_t vigenciaSegundos) {
    return {para, "Tu código para cambiar la contraseña de Telvarion",
            "Hola, " + nombre + ":\n\n" +
                "Recibimos una solicitud para cambiar la contraseña de tu cuenta de Telvarion.\n" +
                "Escribe este código en la aplicación:\n\n" +
                "    " + codigo + "\n\n" +
                "El código vence en " + Minutos(vigenciaSegundos) + " y sirve una sola vez.\n" +
                "Si no fuiste tú, ignora este mensaje: tu contraseña no cambiará.\n" + kFirma};
}

// Here para is the address being replaced, and it appears three times: as the recipient, as the
// old address and as what the user must type to get the account back. Passing the new address
// would send the warning to the wrong mailbox.
Correo Avisos::CambioCorreo(const std::string& para, const std::string& nombre, const std::string& correoNuevo,
                            std::int64_t cuando, std::int64_t vueltaSegundos) {
    // Whole days, rounded down so the message does not promise more time than there is: 604800
    // seconds gives 7, and 650000 also gives 7.
    const std::int64_t dias = vueltaSegundos / (24 * 3600);
    return {para, "El correo de tu cuenta de Telvarion cambió",
            "Hola, " + nombre + ":\n\n" +
                "El " + Fechas::Legible(cuando) + " se cambió el correo de tu cuenta de Telvarion de " + para +
                " a " + correoNuevo + ".\n\n" +
                "Si fuiste tú, no tienes que hacer nada.\n" +
                "Si no fuiste tú, durante los próximos " + std::to_string(dias) +
                " días puedes recuperar tu cuenta con este correo: en la aplicación, elige recuperar la " +
                "contraseña y escribe " + para + ". Tu cuenta volverá a este correo con una contraseña nueva.\n" +
                kFirma};
}

// para serves as both the recipient and the address the user is told to type for recovery.
Correo Avisos::CambioContrasena(const std::string& para, const std::string& nombre, std::int64_t cuando) {
    return {para, "La contraseña de tu cuenta de Telvarion cambió",
            "Hola, " + nombre + ":\n\n" +
                "El " + Fechas::Legible(cuando) + " se cambió la contraseña de tu cuenta de Telvarion.\n\n" +
                "Si fuiste tú, no tienes que hacer nada.\n" +
                "Si no fuiste tú, recupera tu cuenta ahora: en la aplicación, elige recuperar la contraseña y " +
                "escribe " + para + ". Te enviaremos un código para poner una contraseña nueva.\n" + kFirma};
}

}  // namespace servicio
