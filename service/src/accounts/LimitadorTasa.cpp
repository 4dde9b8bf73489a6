#include "service/src/accounts/LimitadorTasa.h"

#include <algorithm>
#include <vector>

namespace servicio {

namespace {

// One purge of finished windows per this many admissions of an instance: often enough to keep
// the table small, rarely enough that concurrent admissions do not all touch the same rows.
constexpr unsigned kPodaCada = 1024;

}  // namespace

LimitadorTasa::LimitadorTasa(BaseDatos& base, const Reloj& reloj) : base_(base), reloj_(reloj) {}

std::int64_t LimitadorTasa::Admitir(std::initializer_list<Consumo> consumos) const {
    const std::int64_t ahora = reloj_.Ahora();
    if (llamadas_.fetch_add(1) % kPodaCada == kPodaCada - 1) Podar(ahora);
    return base_.Escribir([&](Conexion& c) { return Reservar(c, consumos, ahora); });
}

std::int64_t LimitadorTasa::Reservar(Conexion& c, std::initializer_list<Consumo> consumos, std::int64_t ahora) {
    // Every budget held before any is read, in one order for all, so admissions never overdraw
    // one and never wait for each other in a circle.
    std::vector<std::string_view> claves;
    for (const Consumo& consumo : consumos) claves.push_back(consumo.clave);
    std::sort(claves.begin(), claves.end());
    for (std::string_view clave : claves) c.Bloquear(std::string("cupo:").append(clave));
    std::int64_t espera = 0;
    for (const Consumo& consumo : consumos) {
        auto fila = c.Preparar("SELECT hasta, usados FROM cupos WHERE clave = ? AND hasta > ?");
        fila.Con(consumo.clave, ahora);
        if (fila.Fila() && fila.Entero(1) >= consumo.cupo.maximo) espera = std::max(espera, fila.Entero(0) - ahora);
    }
    if (espera > 0) return espera;
    for (const Consumo& consumo : consumos) {
        // A window that has ended starts again with this request.
        c.Preparar(
             "INSERT INTO cupos(clave, hasta, usados) VALUES(?1, ?2, 1) ON CONFLICT(clave) DO UPDATE SET "
             "usados = CASE WHEN cupos.hasta <= ?3 THEN 1 ELSE cupos.usados + 1 END, "
             "hasta = CASE WHEN cupos.hasta <= ?3 THEN excluded.hasta ELSE cupos.hasta END")
            .Con(consumo.clave, ahora + consumo.cupo.ventana, ahora)
            .Ejecutar();
    }
    return 0;
}

void LimitadorTasa::Podar(std::int64_t ahora) const {
    base_.Escribir([&](Conexion& c) { c.Preparar("DELETE FROM cupos WHERE hasta <= ?").Con(ahora).Ejecutar(); });
}

}  // namespace servicio
