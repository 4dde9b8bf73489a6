#pragma once

#include <cstdint>
#include <string>

namespace servicio {

// The signed-in user behind a request, as the session check found them.
struct UsuarioSesion {
    std::int64_t id = 0;
    std::string nombre;
    std::string email;
    int rol = 0;
    std::string huellaSesion;  // the stored fingerprint of the token that was presented
};

}  // namespace servicio
