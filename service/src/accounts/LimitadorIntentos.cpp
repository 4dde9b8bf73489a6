/*
 * Keeps a row of failures per e-mail and client and decides whether a password try may go ahead.
 * Reservar counts the try as a failure up front, Liberar deletes the row once the password was
 * right, and LiberarTodos deletes those of every client. Each calls TomarCorreo before it touches
 * the rows. The address's shared budget is asked for a turn only when the client's own row holds
 * no running lock.
 */
#include "service/src/accounts/LimitadorIntentos.h"

#include "service/src/accounts/Usuarios.h"

namespace servicio {

LimitadorIntentos::LimitadorIntentos(const Reloj& reloj, const Limites& limites)
    : reloj_(reloj), limites_(limites), presupuesto_(limites) {}

TurnoContrasena LimitadorIntentos::Reservar(Conexion& conexion, const std::string& email,
                                            const std::string& cliente) const {
    const std::int64_t ahora = reloj_.Ahora();
    // The address's tries, per client and over all of them, are read and then written.
    Usuarios::TomarCorreo(conexion, email);
    // Rows of finished locks, forgotten failures and lapsed turns go, so made-up addresses do not pile up.
    conexion.Preparar("DELETE FROM intentos_acceso WHERE bloqueado_hasta <= ? AND desde <= ? AND turno <= ?")
        .Con(ahora, ahora - limites_.ventanaIntentos, ahora - limites_.graciaTurno)
        .Ejecutar();
    int fallidos = 0;
    std::int64_t desde = ahora;
    auto fila = conexion.Preparar(
        "SELECT fallidos, desde, bloqueado_hasta FROM intentos_acceso WHERE email = ? AND cliente = ?");
    fila.Con(email, cliente);
    if (fila.Fila()) {
        const std::int64_t bloqueadoHasta = fila.Entero(2);
        if (bloqueadoHasta > ahora) return {true, bloqueadoHasta - ahora, 0};
        // Earlier failures count on only without a lock and inside the window. A row whose lock
        // has ended can survive the purge above while its desde or turno is recent; it then starts
        // again from 0 failures at ahora.
        if (bloqueadoHasta == 0 && ahora - fila.Entero(1) < limites_.ventanaIntentos) {
            fallidos = static_cast<int>(fila.Entero(0));
            desde = fila.Entero(1);
        }
    }
    // Comes before the try is counted, so a client told to wait keeps its tries.
    if (const std::int64_t espera = presupuesto_.Reservar(conexion, email, cliente, ahora); espera > 0) {
        return {false, 0, limites_.intentosLogin - fallidos, espera};
    }
    ++fallidos;
    // The try that reaches the limit stores the lock but is itself still judged, since bloqueado
    // is returned as false. With intentosLogin at 5, the fifth booking returns 0 tries left; if
    // its password is right, Liberar deletes the lock with the row.
    const std::int64_t bloqueo = fallidos >= limites_.intentosLogin ? ahora + limites_.bloqueoLogin : 0;
    // The update sets just these three columns, so an existing row keeps its turno.
    conexion
        .Preparar(
            "INSERT INTO intentos_acceso(email, cliente, fallidos, desde, bloqueado_hasta) VALUES(?, ?, ?, ?, ?) "
            "ON CONFLICT(email, cliente) DO UPDATE SET fallidos = excluded.fallidos, desde = excluded.desde, "
            "bloqueado_hasta = excluded.bloqueado_hasta")
        .Con(email, cliente, fallidos, desde, bloqueo)
        .Ejecutar();
    return {false, 0, limites_.intentosLogin - fallidos};
}

void LimitadorIntentos::Liberar(Conexion& conexion, const std::string& email, const std::string& cliente) const {
    Usuarios::TomarCorreo(conexion, email);
    conexion.Preparar("DELETE FROM intentos_acceso WHERE email = ? AND cliente = ?").Con(email, cliente).Ejecutar();
    presupuesto_.Conocer(conexion, email, cliente, reloj_.Ahora());
}

void LimitadorIntentos::LiberarTodos(Conexion& conexion, const std::string& email) const {
    Usuarios::TomarCorreo(conexion, email);
    // Matches on the address alone, so locks of clients other than the one that changed the
    // password go too.
    conexion.Preparar("DELETE FROM intentos_acceso WHERE email = ?").Con(email).Ejecutar();
    PresupuestoCuenta::Olvidar(conexion, email);
}

}  // namespace servicio
