/*
 * Keeps one row per fingerprint holding the time of its latest request, and clears stale rows on
 * the way.
 */
#include "service/src/accounts/PedidosRecuperacion.h"

namespace servicio {

void PedidosRecuperacion::Anotar(Conexion& conexion, const std::string& huella, std::int64_t ahora,
                                 std::int64_t edadPurga) {
    // The cutoff is inclusive: a row exactly `edadPurga` seconds old goes too.
    conexion.Preparar("DELETE FROM pedidos_recuperacion WHERE ultimo <= ?").Con(ahora - edadPurga).Ejecutar();
    conexion
        .Preparar(
            "INSERT INTO pedidos_recuperacion(huella, ultimo) VALUES(?, ?) "
            "ON CONFLICT(huella) DO UPDATE SET ultimo = excluded.ultimo")
        .Con(huella, ahora)
        .Ejecutar();
}

}  // namespace servicio
