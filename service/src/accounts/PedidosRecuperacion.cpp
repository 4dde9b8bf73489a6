#include "service/src/accounts/PedidosRecuperacion.h"

namespace servicio {

void PedidosRecuperacion::Anotar(Conexion& conexion, const std::string& huella, std::int64_t ahora) {
    conexion
        .Preparar(
            "INSERT INTO pedidos_recuperacion(huella, ultimo) VALUES(?, ?) "
            "ON CONFLICT(huella) DO UPDATE SET ultimo = excluded.ultimo")
        .Con(huella, ahora)
        .Ejecutar();
}

}  // namespace servicio
