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
};

}  // namespace servicio
