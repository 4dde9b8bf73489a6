#pragma once

#include <cstdint>
#include <optional>

#include "service/src/mail/Correo.h"
#include "service/src/mail/CorreoPendiente.h"
#include "service/src/storage/Conexion.h"

namespace servicio {

// The mail queue table, shared by every instance. A message is claimed for a while before it
// is handed to the postman and removed once handed over, so one whose instance died on the
// way goes out from another once the claim runs out.
class ColaCorreos {
public:
    static void Poner(Conexion& conexion, const Correo& correo);
    // The oldest message nobody holds, now held until `hasta`.
    static std::optional<CorreoPendiente> Reclamar(Conexion& conexion, std::int64_t ahora, std::int64_t hasta);
    static void Quitar(Conexion& conexion, std::int64_t id);
};

}  // namespace servicio
