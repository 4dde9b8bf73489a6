#pragma once

#include <string>

namespace servicio {

// One message to one validated address. The body is plain Spanish text.
struct Correo {
    std::string para;
    std::string asunto;
    std::string cuerpo;
};

}  // namespace servicio
