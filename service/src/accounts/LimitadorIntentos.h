#pragma once

#include <cstdint>
#include <string>

#include "service/src/storage/Conexion.h"
#include "service/src/accounts/Limites.h"
#include "service/src/common/Reloj.h"

namespace servicio {

struct TurnoContrasena {
    bool bloqueado = false;
    std::int64_t segundos = 0;  // until the lock ends, when locked
    int restantes = 0;          // tries left if this one fails
};

// Bounds password guesses per e-mail address, whether or not an account has it, so an unknown
// address and a wrong password answer alike. A try is booked before the password is checked:
// concurrent guesses cannot slip past the limit while the slow hash runs.
class LimitadorIntentos {
public:
    LimitadorIntentos(const Reloj& reloj, const Limites& limites);

    // Inside a write transaction: books one try for `email`, or reports the lock.
    TurnoContrasena Reservar(Conexion& conexion, const std::string& email) const;
    // Inside a write transaction: the password was right, forget the failures.
    void Liberar(Conexion& conexion, const std::string& email) const;

private:
    const Reloj& reloj_;
    const Limites& limites_;
};

}  // namespace servicio
