#include "service/src/mail/ColaCorreos.h"

namespace servicio {

void ColaCorreos::Poner(Conexion& conexion, const Correo& correo) {
    conexion.Preparar("INSERT INTO correos(para, asunto, cuerpo) VALUES(?, ?, ?)")
        .Con(correo.para, correo.asunto, correo.cuerpo)
        .Ejecutar();
}

std::optional<CorreoPendiente> ColaCorreos::Reclamar(Conexion& conexion, std::int64_t ahora, std::int64_t hasta) {
    // The claim is checked again on the row itself: when two instances pick the same message, the
    // one that waited for the other's claim finds it taken and claims nothing this time.
    auto fila = conexion.Preparar(
        "UPDATE correos SET reclamado = ?1 WHERE id = "
        "(SELECT id FROM correos WHERE reclamado <= ?2 ORDER BY id LIMIT 1) AND reclamado <= ?2 "
        "RETURNING id, para, asunto, cuerpo");
    fila.Con(hasta, ahora);
    if (!fila.Fila()) return std::nullopt;
    return CorreoPendiente{fila.Entero(0), {fila.Texto(1), fila.Texto(2), fila.Texto(3)}};
}

void ColaCorreos::Quitar(Conexion& conexion, std::int64_t id) {
    conexion.Preparar("DELETE FROM correos WHERE id = ?").Con(id).Ejecutar();
}

}  // namespace servicio
