#pragma once

#include <cstdint>
#include <string>

namespace servicio {

class Fechas {
public:
    // "2026-12-23 14:05" in the server's local time: what the visitor list shows as received.
    static std::string Legible(std::int64_t segundos);
    // The same, appended to `salida` without a string of its own.
    static void AgregarLegible(std::string& salida, std::int64_t segundos);
    // An RFC 5322 date in UTC for the "Date" header of a message.
    static std::string DeCorreo(std::int64_t segundos);
};

}  // namespace servicio
