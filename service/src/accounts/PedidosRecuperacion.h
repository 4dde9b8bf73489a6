#pragma once

#include <cstdint>
#include <string>

#include "service/src/storage/Conexion.h"

namespace servicio {

// The recovery requests table: the last request per address, kept as the address's fingerprint.
// Writing it is what makes a request for an unknown address cost what one for a known address
// does; rows older than `edadPurga` go with each write.
class PedidosRecuperacion {
public:
    static void Anotar(Conexion& conexion, const std::string& huella, std::int64_t ahora, std::int64_t edadPurga);
};

}  // namespace servicio
