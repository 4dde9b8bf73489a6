#pragma once

#include <cstdint>
#include <string>

#include "service/src/accounts/Limites.h"
#include "service/src/storage/Conexion.h"

namespace servicio {

// The budget of password tries of one address across every client, kept in the store so every
// instance spends the same one. Past the free tries, tries are judged one per turn: a client
// that comes early is told when its own turn is, and that turn is kept for it alone, so the
// owner who waits is judged even while others keep trying from elsewhere. A client that signed in
// to the address before is the owner's and is not held back at all.
class PresupuestoCuenta {
public:
    explicit PresupuestoCuenta(const Limites& limites);

    // Inside a write transaction: 0 when this try of `cliente` may be judged now (it is counted),
    // otherwise the seconds until its turn.
    std::int64_t Reservar(Conexion& conexion, const std::string& email, const std::string& cliente,
                          std::int64_t ahora) const;
    // Inside a write transaction: the right password came from `cliente`, which stays known to
    // the address for a session's life.
    void Conocer(Conexion& conexion, const std::string& email, const std::string& cliente, std::int64_t ahora) const;
    // Inside a write transaction: the password changed, the budget and the known clients start again.
    static void Olvidar(Conexion& conexion, const std::string& email);

private:
    struct Estado {
        int fallidos = 0;
        std::int64_t desde = 0;
        std::int64_t siguiente = 0;  // the first turn nobody holds
    };

    static bool Conocido(Conexion& conexion, const std::string& email, const std::string& cliente, std::int64_t ahora);
    Estado Leer(Conexion& conexion, const std::string& email, std::int64_t ahora) const;
    static void Guardar(Conexion& conexion, const std::string& email, const Estado& estado);
    static std::int64_t Turno(Conexion& conexion, const std::string& email, const std::string& cliente);
    static void Apartar(Conexion& conexion, const std::string& email, const std::string& cliente, std::int64_t turno,
                        std::int64_t ahora);
    // Seconds between the turn after `fallidos` judged tries and the next.
    std::int64_t Separacion(int fallidos) const;

    const Limites& limites_;
};

}  // namespace servicio
