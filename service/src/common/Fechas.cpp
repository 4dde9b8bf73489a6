/*
 * Formats Unix seconds through a broken-down time and strftime, in the server's local time for
 * display and in UTC for mail, with fixed 64-byte buffers whose returned length decides how much
 * text is copied.
 */
#include "service/src/common/Fechas.h"

#include <ctime>

namespace servicio {

namespace {

std::string Formatear(const std::tm& fecha, const char* formato) {
    char texto[64];
    const std::size_t largo = std::strftime(texto, sizeof texto, formato, &fecha);
    return std::string(texto, largo);
}

}  // namespace

std::string Fechas::Legible(std::int64_t segundos) {
    std::string texto;
    AgregarLegible(texto, segundos);
    return texto;
}

void Fechas::AgregarLegible(std::string& salida, std::int64_t segundos) {
    const std::time_t t = static_cast<std::time_t>(segundos);
    std::tm fecha{};
    localtime_r(&t, &fecha);
    char texto[64];
    salida.append(texto, std::strftime(texto, sizeof texto, "%Y-%m-%d %H:%M", &fecha));
}

std::string Fechas::DeCorreo(std::int64_t segundos) {
    static constexpr const char* kDias[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMeses[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t t = static_cast<std::time_t>(segundos);
    std::tm fecha{};
    // The offset `+0000` below is literal text, so the time must be broken down as UTC; local time
    // would give a header wrong by the zone's offset. Second 0 becomes `Thu, 01 Jan 1970 00:00:00
    // +0000`.
    gmtime_r(&t, &fecha);
    // Day and month names are spelled out here so the header never depends on the locale.
    return std::string(kDias[fecha.tm_wday]) + ", " + Formatear(fecha, "%d ") + kMeses[fecha.tm_mon] +
           Formatear(fecha, " %Y %H:%M:%S +0000");
}

}  // namespace servicio
