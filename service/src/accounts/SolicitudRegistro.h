#pragma once

#include <cstdint>
#include <string>

namespace servicio {

// A registration form whose fields passed their checks.
struct SolicitudRegistro {
    std::string nombre;
    std::string email;
    std::string contrasena;
    std::int64_t idPais = 0;
    std::int64_t idDepartamento = 0;
    std::int64_t idMunicipio = 0;
};

}  // namespace servicio
