#pragma once

#include <cstdint>
#include <string>

namespace servicio {

// What a registration sets on its account once its code is verified.
struct DatosRegistro {
    std::string nombre;
    std::string email;
    std::string hash;
    std::int64_t idMunicipio = 0;
};

}  // namespace servicio
