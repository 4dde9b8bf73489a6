/*
 * Decides whether a request fits several in-memory counters at once, under one mutex so that
 * checking and spending are a single step. A first pass finds or restarts each window and keeps
 * the longest wait; a second spends only if there was no wait, so a refused request costs nothing.
 */
#include "service/src/accounts/LimitadorTasa.h"

#include <algorithm>
#include <vector>

namespace servicio {

LimitadorTasa::LimitadorTasa(const Reloj& reloj) : reloj_(reloj) {}

std::int64_t LimitadorTasa::Admitir(std::initializer_list<Consumo> consumos) const {
    const std::int64_t ahora = reloj_.Ahora();
    std::lock_guard<std::mutex> bloqueo(mutex_);
    // Pointers to unordered_map elements survive later insertions, even a rehash, but not erasure,
    // so Podar has to run after their last use.
    std::vector<Ventana*> elegidas;
    std::int64_t espera = 0;
    for (const Consumo& c : consumos) {
        Ventana& v = ventanas_[c.clave];
        if (v.hasta <= ahora) v = {ahora, ahora + c.cupo.ventana, 0};
        if (v.usados >= c.cupo.maximo) espera = std::max(espera, v.hasta - ahora);
        elegidas.push_back(&v);
    }
    if (espera == 0) {
        for (Ventana* v : elegidas) ++v->usados;
    }
    if (ventanas_.size() >= proximaPoda_) Podar(ahora);
    return espera;
}

void LimitadorTasa::Podar(std::int64_t ahora) const {
    std::erase_if(ventanas_, [ahora](const auto& par) { return par.second.hasta <= ahora; });
    // Doubling spreads the cost of the full scan: with 5000 windows left, the next one waits until
    // there are 10000.
    proximaPoda_ = std::max<std::size_t>(4096, ventanas_.size() * 2);
}

}  // namespace servicio
