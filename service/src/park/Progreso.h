#pragma once

#include <cstdint>
#include <vector>

#include "service/src/storage/Conexion.h"

namespace servicio {

// The scans table: which characters each visitor has found, and when first.
class Progreso {
public:
    // The ids of the characters the visitor scanned, in order.
    static std::vector<std::int64_t> Escaneados(Conexion& conexion, std::int64_t idUsuario);
    // A scan seen again is not an error: the first one's date stays.
    static void Anotar(Conexion& conexion, std::int64_t idUsuario, std::int64_t idPersonaje, std::int64_t ahora);
};

}  // namespace servicio
