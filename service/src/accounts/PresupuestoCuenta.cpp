/*
 * Rations password tries per address with two counters: a shared row per address
 * (`intentos_cuenta`) and the turn each client holds (`intentos_acceso`). Reservar lets known
 * clients through first, then honours a turn already given, and only then counts a new try and
 * gives it the present second or a later one. A successful sign-in feeds the known clients through
 * Conocer, and Olvidar wipes the address's count and its known clients.
 */
#include "service/src/accounts/PresupuestoCuenta.h"

#include <algorithm>

namespace servicio {

// Only a reference is kept, so `limites` must outlive this object.
PresupuestoCuenta::PresupuestoCuenta(const Limites& limites) : limites_(limites) {}

std::int64_t PresupuestoCuenta::Reservar(Conexion& conexion, const std::string& email, const std::string& cliente,
                                         std::int64_t ahora) const {
    if (Conocido(conexion, email, cliente, ahora)) return 0;
    Estado estado = Leer(conexion, email, ahora);
    const std::int64_t turno = Turno(conexion, email, cliente);
    // Coming back early neither counts as another try nor moves the turn: the client just hears
    // what is left of its wait.
    if (turno > ahora) return turno - ahora;
    // With a grace of 60, a turn at second 1000 is good from 1000 to 1059. From 1060 it has
    // lapsed, and the try is counted afresh below.
    if (turno > 0 && ahora < turno + limites_.graciaTurno) {
        // This client's own turn, counted when it was handed out.
        Apartar(conexion, email, cliente, 0, ahora);
        return 0;
    }
    ++estado.fallidos;
    if (estado.fallidos <= limites_.libresCuenta) {
        Guardar(conexion, email, estado);
        return 0;
    }
    // Past the free tries: the first turn nobody holds, now or later, and the next one further off.
    const std::int64_t suyo = std::max(ahora, estado.siguiente);
    // With 10 free tries, try 11 at second 1000 finds `siguiente` at 0, is judged at once and
    // moves it to 1001. Try 12 in the same second gets turn 1001 and moves it to 1003, and try 13
    // gets 1003 and moves it to 1006.
    estado.siguiente = suyo + Separacion(estado.fallidos);
    Guardar(conexion, email, estado);
    if (suyo == ahora) {
        // The lapsed turn is cleared, since this try was judged without it.
        if (turno > 0) Apartar(conexion, email, cliente, 0, ahora);
        return 0;
    }
    Apartar(conexion, email, cliente, suyo, ahora);
    return suyo - ahora;
}

// The gap grows by one second per counted try: 1 after the 11th, 2 after the 12th. The floor of 1
// keeps two turns from falling on the same second.
std::int64_t PresupuestoCuenta::Separacion(int fallidos) const {
    return std::max(1, fallidos - limites_.libresCuenta);
}

PresupuestoCuenta::Estado PresupuestoCuenta::Leer(Conexion& conexion, const std::string& email,
                                                  std::int64_t ahora) const {
    // Goes over every address, not just this one. `desde` is set at the first try and saved back
    // unchanged, so the window runs from that try and does not slide.
    conexion.Preparar("DELETE FROM intentos_cuenta WHERE desde <= ?").Con(ahora - limites_.ventanaIntentos).Ejecutar();
    auto fila = conexion.Preparar("SELECT fallidos, desde, siguiente FROM intentos_cuenta WHERE email = ?");
    fila.Con(email);
    if (!fila.Fila()) return {0, ahora, 0};
    return {static_cast<int>(fila.Entero(0)), fila.Entero(1), fila.Entero(2)};
}

void PresupuestoCuenta::Guardar(Conexion& conexion, const std::string& email, const Estado& estado) {
    conexion
        .Preparar(
            "INSERT INTO intentos_cuenta(email, fallidos, desde, siguiente) VALUES(?, ?, ?, ?) "
            "ON CONFLICT(email) DO UPDATE SET fallidos = excluded.fallidos, desde = excluded.desde, "
            "siguiente = excluded.siguiente")
        .Con(email, estado.fallidos, estado.desde, estado.siguiente)
        .Ejecutar();
}

std::int64_t PresupuestoCuenta::Turno(Conexion& conexion, const std::string& email, const std::string& cliente) {
    auto fila = conexion.Preparar("SELECT turno FROM intentos_acceso WHERE email = ? AND cliente = ?");
    fila.Con(email, cliente);
    // 0 stands both for no row and for no turn held.
    return fila.Fila() ? fila.Entero(0) : 0;
}

void PresupuestoCuenta::Apartar(Conexion& conexion, const std::string& email, const std::string& cliente,
                                std::int64_t turno, std::int64_t ahora) {
    // A client with no failures of its own yet gets a row with none: the per-client count is unchanged.
    conexion
        .Preparar(
            "INSERT INTO intentos_acceso(email, cliente, fallidos, desde, bloqueado_hasta, turno) "
            "VALUES(?, ?, 0, ?, 0, ?) ON CONFLICT(email, cliente) DO UPDATE SET turno = excluded.turno")
        .Con(email, cliente, ahora, turno)
        .Ejecutar();
}

// The strict `>` mirrors the `<=` of the purge in Conocer: a row is either live or removable,
// never both.
bool PresupuestoCuenta::Conocido(Conexion& conexion, const std::string& email, const std::string& cliente,
                                 std::int64_t ahora) {
    auto fila = conexion.Preparar("SELECT 1 FROM clientes_conocidos WHERE email = ? AND cliente = ? AND hasta > ?");
    fila.Con(email, cliente, ahora);
    return fila.Fila();
}

// Each successful sign-in pushes `hasta` forward, so a client in regular use stays known.
void PresupuestoCuenta::Conocer(Conexion& conexion, const std::string& email, const std::string& cliente,
                                std::int64_t ahora) const {
    conexion.Preparar("DELETE FROM clientes_conocidos WHERE hasta <= ?").Con(ahora).Ejecutar();
    conexion
        .Preparar(
            "INSERT INTO clientes_conocidos(email, cliente, hasta) VALUES(?, ?, ?) "
            "ON CONFLICT(email, cliente) DO UPDATE SET hasta = excluded.hasta")
        .Con(email, cliente, ahora + limites_.vigenciaSesion)
        .Ejecutar();
}

void PresupuestoCuenta::Olvidar(Conexion& conexion, const std::string& email) {
    conexion.Preparar("DELETE FROM intentos_cuenta WHERE email = ?").Con(email).Ejecutar();
    conexion.Preparar("DELETE FROM clientes_conocidos WHERE email = ?").Con(email).Ejecutar();
}

}  // namespace servicio
