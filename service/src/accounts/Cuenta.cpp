/*
 * Looks up accounts in usuarios and undoes an e-mail change. The lookups share one column list and
 * one mapping from row to struct, differ only in their condition, and give nullopt when no row
 * matches. Everything runs on the caller's connection, so it can be part of a larger transaction.
 */
#include "service/src/accounts/Cuenta.h"

namespace servicio {

namespace {

// Buscar reads these columns by position, so their order is tied to its indices 0 to 7. COALESCE
// turns the NULLs left by VolverAlAnterior into "" and 0, which the struct takes to mean that
// there was no change.
constexpr const char* kColumnas =
    "SELECT id, nombre, email, hash, rol, verificado, COALESCE(email_anterior, ''), COALESCE(cambio_correo, 0) "
    "FROM usuarios ";

template <class... Claves>
std::optional<Cuenta> Buscar(Conexion& conexion, const char* condicion, const Claves&... claves) {
    auto fila = conexion.Preparar(std::string(kColumnas) + condicion);
    fila.Con(claves...);
    if (!fila.Fila()) return std::nullopt;
    return Cuenta{fila.Entero(0), fila.Texto(1), fila.Texto(2), fila.Texto(3), static_cast<int>(fila.Entero(4)),
                  fila.Entero(5) != 0, fila.Texto(6), fila.Entero(7)};
}

}  // namespace

std::optional<Cuenta> Cuenta::PorCorreo(Conexion& conexion, const std::string& email) {
    return Buscar(conexion, "WHERE email = ?", email);
}

std::optional<Cuenta> Cuenta::PorId(Conexion& conexion, std::int64_t id) {
    return Buscar(conexion, "WHERE id = ?", id);
}

std::optional<Cuenta> Cuenta::PorCorreoAnterior(Conexion& conexion, const std::string& email, std::int64_t desde) {
    // More than one account may have left the same address; the one that left it last wins.
    return Buscar(conexion, "WHERE email_anterior = ? AND cambio_correo > ? ORDER BY cambio_correo DESC LIMIT 1",
                  email, desde);
}

std::optional<Cuenta> Cuenta::ParaRecuperar(Conexion& conexion, const std::string& email, std::int64_t desde) {
    // The current holder goes first, so a former owner cannot reach its account through an address
    // that now belongs to another.
    if (auto cuenta = PorCorreo(conexion, email)) return cuenta;
    return PorCorreoAnterior(conexion, email, desde);
}

void Cuenta::VolverAlAnterior(Conexion& conexion, std::int64_t id) {
    // SQL computes all right-hand sides from the old row, so email receives the previous address
    // although the same statement clears it. The NULL test makes a repeated call change nothing
    // instead of erasing the e-mail.
    conexion
        .Preparar(
            "UPDATE usuarios SET email = email_anterior, email_anterior = NULL, cambio_correo = NULL, verificado = 1 "
            "WHERE id = ? AND email_anterior IS NOT NULL")
        .Con(id)
        .Ejecutar();
}

}  // namespace servicio
