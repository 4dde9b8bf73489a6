#pragma once

#include <cstdint>
#include <string>

#include "service/src/mail/Correo.h"

namespace servicio {

// The Spanish messages that carry codes to users.
class Avisos {
public:
    static Correo Verificacion(const std::string& para, const std::string& nombre, const std::string& codigo,
                               std::int64_t vigenciaSegundos);
    static Correo Recuperacion(const std::string& para, const std::string& nombre, const std::string& codigo,
                               std::int64_t vigenciaSegundos);
    // To the address the account had: what changed and when, and the way back.
    static Correo CambioCorreo(const std::string& para, const std::string& nombre, const std::string& correoNuevo,
                               std::int64_t cuando, std::int64_t vueltaSegundos);
    static Correo CambioContrasena(const std::string& para, const std::string& nombre, std::int64_t cuando);
};

}  // namespace servicio
