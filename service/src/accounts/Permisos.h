#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "service/src/storage/Conexion.h"

namespace servicio {

// The recovery permits table: at most one live permit per account, kept as its fingerprint.
class Permisos {
public:
    static void Guardar(Conexion& conexion, std::int64_t idUsuario, const std::string& huella, std::int64_t expira);
    // The fingerprint of the account's permit still live at `ahora`.
    static std::optional<std::string> Vigente(Conexion& conexion, std::int64_t idUsuario, std::int64_t ahora);
    static void Borrar(Conexion& conexion, std::int64_t idUsuario);
};

}  // namespace servicio
