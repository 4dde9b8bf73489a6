#pragma once

#include <cstdint>
#include <string>

#include "service/src/storage/Conexion.h"

namespace servicio {

// The recovery requests table: the last request per address, kept as the address's fingerprint.
class PedidosRecuperacion {
public:
    static void Anotar(Conexion& conexion, const std::string& huella, std::int64_t ahora);
};

}  // namespace servicio
