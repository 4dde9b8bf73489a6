#pragma once

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "service/src/accounts/Limites.h"
#include "service/src/common/Reloj.h"
#include "service/src/storage/BaseDatos.h"

namespace servicio {

// Request budgets in fixed windows, kept in the store so every instance draws from the same
// ones. A request names every budget it draws from; it is let through only when all of them
// have room, and then it spends one from each.
class LimitadorTasa {
public:
    struct Consumo {
        std::string clave;  // e.g. "login:" + client address
        Cupo cupo;
    };

    LimitadorTasa(BaseDatos& base, const Reloj& reloj);

    // 0 when admitted; otherwise the seconds until the fullest budget has room again.
    std::int64_t Admitir(std::initializer_list<Consumo> consumos) const;

private:
    static std::int64_t Reservar(Conexion& conexion, std::initializer_list<Consumo> consumos, std::int64_t ahora);
    // Every so often the finished windows go, so made-up keys cannot pile up.
    void Podar(std::int64_t ahora) const;

    BaseDatos& base_;
    const Reloj& reloj_;
    mutable std::atomic<unsigned> llamadas_{0};
};

}  // namespace servicio
