#include "service/src/mail/Avisos.h"

namespace servicio {

namespace {

std::string Minutos(std::int64_t segundos) {
    const std::int64_t minutos = (segundos + 59) / 60;
    return std::to_string(minutos) + (minutos == 1 ? " minuto" : " minutos");
}

const char* kFirma = "\nTelvarion, el parque de los mitos y leyendas\n";

}  // namespace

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

}  // namespace servicio
