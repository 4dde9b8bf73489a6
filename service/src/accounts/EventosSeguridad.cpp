/*
 * Builds one line of space-separated key=value fields and hands it to the log, with "-" for an
 * empty client and for an id of 0 or below.
 */
#include "service/src/accounts/EventosSeguridad.h"

#include <string>

namespace servicio {

void EventosSeguridad::Anotar(const Bitacora& bitacora, std::string_view evento, std::string_view cliente,
                              std::int64_t idCuenta) {
    std::string linea = "seguridad evento=";
    linea.append(evento).append(" cliente=").append(cliente.empty() ? "-" : cliente).append(" cuenta=");
    linea += idCuenta > 0 ? std::to_string(idCuenta) : "-";
    bitacora.Escribir(linea);
}

}  // namespace servicio
