#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "service/src/storage/Conexion.h"

namespace servicio {

// One account row as the account routes need it.
struct Cuenta {
    std::int64_t id = 0;
    std::string nombre;
    std::string email;
    std::string hash;
    int rol = 1;
    bool verificado = false;

    static std::optional<Cuenta> PorCorreo(Conexion& conexion, const std::string& email);
    static std::optional<Cuenta> PorId(Conexion& conexion, std::int64_t id);
};

}  // namespace servicio
