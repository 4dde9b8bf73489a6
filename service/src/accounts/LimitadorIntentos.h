#pragma once

#include <cstdint>
#include <string>

#include "service/src/storage/Conexion.h"
#include "service/src/accounts/Limites.h"
#include "service/src/accounts/PresupuestoCuenta.h"
#include "service/src/common/Reloj.h"

namespace servicio {

struct TurnoContrasena {
    bool bloqueado = false;
    std::int64_t segundos = 0;  // until the lock ends, when locked
    int restantes = 0;          // tries left if this one fails
    std::int64_t espera = 0;    // not judged: seconds until this client's turn in the address's budget
};

// Bounds password guesses per e-mail address and client address, whether or not an account
// has the e-mail, so an unknown address and a wrong password answer alike. Only the client that
// failed is locked out: nobody can keep an address locked for its owner by failing on purpose.
// A try is booked before the password is checked: concurrent guesses cannot slip past the limit
// while the slow hash runs. Over every client together, the address has the budget of
// PresupuestoCuenta.
class LimitadorIntentos {
public:
    LimitadorIntentos(const Reloj& reloj, const Limites& limites);

    // Inside a write transaction: books one try of `cliente` at `email`, or reports the lock.
    TurnoContrasena Reservar(Conexion& conexion, const std::string& email, const std::string& cliente) const;
    // Inside a write transaction: the password was right, forget that client's failures; the
    // client is the owner's from now on.
    void Liberar(Conexion& conexion, const std::string& email, const std::string& cliente) const;
    // Inside a write transaction: the password changed, every lock on `email` is moot.
    void LiberarTodos(Conexion& conexion, const std::string& email) const;

private:
    const Reloj& reloj_;
    const Limites& limites_;
    PresupuestoCuenta presupuesto_;
};

}  // namespace servicio
