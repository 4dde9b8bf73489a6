#pragma once

#include <cstdint>
#include <initializer_list>
#include <mutex>
#include <string>
#include <unordered_map>

#include "service/src/accounts/Limites.h"
#include "service/src/common/Reloj.h"

namespace servicio {

// Request budgets in fixed windows, kept in memory (a restart starts them afresh). A request
// names every budget it draws from; it is let through only when all of them have room, and
// then it spends one from each.
class LimitadorTasa {
public:
    struct Consumo {
        std::string clave;  // e.g. "login:" + client address
        Cupo cupo;
    };

    explicit LimitadorTasa(const Reloj& reloj);

    // 0 when admitted; otherwise the seconds until the fullest budget has room again.
    std::int64_t Admitir(std::initializer_list<Consumo> consumos) const;

private:
    struct Ventana {
        std::int64_t desde = 0;
        std::int64_t hasta = 0;
        int usados = 0;
    };

    // Drops finished windows once the table has grown, so made-up keys cannot pile up.
    void Podar(std::int64_t ahora) const;

    const Reloj& reloj_;
    mutable std::mutex mutex_;
    mutable std::unordered_map<std::string, Ventana> ventanas_;
    mutable std::size_t proximaPoda_ = 4096;
};

}  // namespace servicio
