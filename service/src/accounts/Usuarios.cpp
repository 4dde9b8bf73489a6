/*
 * Reads and writes account rows with SQL on the caller's connection, and takes named locks that
 * put competing changes in order. Lookups that return an account share one column list and one row
 * reader. The functions that hold an account by its address lock the address, find the account,
 * lock that too and search again, because the row may change during the wait. Times come in as
 * arguments, so a caller can use one instant for a whole transaction.
 */
#include "service/src/accounts/Usuarios.h"

#include <vector>

namespace servicio {

namespace {

// The trailing space matters, because Buscar appends the WHERE clause directly. COALESCE turns
// NULL into a plain value, so an account with no recorded access reads as 0 and Validar finds its
// last access long overdue.
constexpr const char* kColumnas =
    "SELECT id, nombre, email, hash, rol, verificado, COALESCE(email_anterior, ''), COALESCE(cambio_correo, 0), "
    "COALESCE(ultimo_acceso, 0) FROM usuarios ";

// Positions 0 to 8 follow the order of kColumnas. A column inserted in the middle there shifts
// every later index here.
Cuenta Leer(const Sentencia& fila) {
    return Cuenta{fila.Entero(0), fila.Texto(1), fila.Texto(2),  fila.Texto(3), static_cast<int>(fila.Entero(4)),
                  fila.Entero(5) != 0, fila.Texto(6), fila.Entero(7), fila.Entero(8)};
}

template <class... Claves>
std::optional<Cuenta> Buscar(Conexion& conexion, const char* condicion, const Claves&... claves) {
    // Takes the first row and ignores the rest, so a condition that can match several accounts has
    // to sort them itself, as PorCorreoAnterior does.
    auto fila = conexion.Preparar(std::string(kColumnas) + condicion);
    fila.Con(claves...);
    if (!fila.Fila()) return std::nullopt;
    return Leer(fila);
}

// The account `buscar` finds, held, and read again once held: a change that held the account
// alone (not the address) may have committed meanwhile.
template <class F>
std::optional<Cuenta> Tomada(Conexion& conexion, F&& buscar) {
    auto cuenta = buscar();
    // Suppose the search finds account 7. It is locked and the search repeated: if 7 comes back,
    // that fresh copy is returned; if nobody is found, nothing is; if account 9 is found instead,
    // 9 is locked next and checked in the same way.
    while (cuenta) {
        Usuarios::TomarCuenta(conexion, cuenta->id);
        auto otra = buscar();
        if (!otra || otra->id == cuenta->id) return otra;
        cuenta = std::move(otra);
    }
    // Reached when the first search found nobody, since each pass of the loop either returns or
    // carries on with an account.
    return cuenta;
}

}  // namespace

// The prefixes keep addresses and accounts in separate sets of lock names: account 7 uses
// `cuenta:7`, which no address lock can equal.
void Usuarios::TomarCorreo(Conexion& conexion, const std::string& email) { conexion.Bloquear("correo:" + email); }

void Usuarios::TomarCuenta(Conexion& conexion, std::int64_t id) {
    conexion.Bloquear("cuenta:" + std::to_string(id));
}

std::optional<Cuenta> Usuarios::TomarPorCorreo(Conexion& conexion, const std::string& email) {
    // Taken before the search and even if no account has the address, so that nobody else taking
    // this lock can claim it in between.
    TomarCorreo(conexion, email);
    return Tomada(conexion, [&] { return PorCorreo(conexion, email); });
}

std::optional<Cuenta> Usuarios::TomarParaRecuperar(Conexion& conexion, const std::string& email, std::int64_t desde) {
    TomarCorreo(conexion, email);
    return Tomada(conexion, [&] { return ParaRecuperar(conexion, email, desde); });
}

std::optional<Cuenta> Usuarios::PorCorreo(Conexion& conexion, const std::string& email) {
    return Buscar(conexion, "WHERE email = ?", email);
}

std::optional<Cuenta> Usuarios::PorId(Conexion& conexion, std::int64_t id) {
    return Buscar(conexion, "WHERE id = ?", id);
}

std::optional<Cuenta> Usuarios::PorCorreoAnterior(Conexion& conexion, const std::string& email, std::int64_t desde) {
    // Several accounts may have left the same address, and the latest change wins. With changes at
    // 500 and 800 and `desde` 400, the one at 800 is returned; a change at exactly `desde` is too
    // old.
    return Buscar(conexion, "WHERE email_anterior = ? AND cambio_correo > ? ORDER BY cambio_correo DESC LIMIT 1",
                  email, desde);
}

std::optional<Cuenta> Usuarios::ParaRecuperar(Conexion& conexion, const std::string& email, std::int64_t desde) {
    // The current holder goes first, because an address that one account left may since have been
    // taken by another.
    if (auto cuenta = PorCorreo(conexion, email)) return cuenta;
    return PorCorreoAnterior(conexion, email, desde);
}

bool Usuarios::HayAdministrador(Conexion& conexion) {
    auto fila = conexion.Preparar("SELECT 1 FROM usuarios WHERE rol = ?");
    fila.Con(kRolAdministrador);
    return fila.Fila();
}

std::int64_t Usuarios::Registrar(Conexion& conexion, const DatosRegistro& datos, std::int64_t ahora) {
    auto fila = conexion.Preparar(
        "INSERT INTO usuarios(nombre, email, hash, rol, verificado, id_municipio, creado) "
        "VALUES(?, ?, ?, ?, 0, ?, ?) RETURNING id");
    fila.Con(datos.nombre, datos.email, datos.hash, kRolVisitante, datos.idMunicipio, ahora);
    // This step runs the INSERT and brings the RETURNING row that the next line reads.
    fila.Fila();
    return fila.Entero(0);
}

void Usuarios::ReemplazarPendiente(Conexion& conexion, std::int64_t id, const DatosRegistro& datos) {
    // An account verified in the meantime matches no row and keeps its data. `creado` is left
    // alone, so the age used for purging still counts from the first registration.
    conexion.Preparar("UPDATE usuarios SET nombre = ?, hash = ?, id_municipio = ? WHERE id = ? AND verificado = 0")
        .Con(datos.nombre, datos.hash, datos.idMunicipio, id)
        .Ejecutar();
}

void Usuarios::PurgarPendientes(Conexion& conexion, std::int64_t hasta) {
    constexpr const char* kPurgables = "verificado = 0 AND email_anterior IS NULL AND creado <= ?";
    std::vector<std::int64_t> ids;
    {
        // Ascending ids make two purges running at once take their account locks in the same
        // order, so they can't block each other in a circle.
        auto fila = conexion.Preparar(std::string("SELECT id FROM usuarios WHERE ") + kPurgables + " ORDER BY id");
        fila.Con(hasta);
        while (fila.Fila()) ids.push_back(fila.Entero(0));
    }
    // Each held first: a verification of it may be under way, and then it is no longer purged.
    for (const std::int64_t id : ids) {
        TomarCuenta(conexion, id);
        // The full condition is tested again under the lock, since the list may be out of date by
        // now; a row that no longer fits is simply not deleted.
        conexion.Preparar(std::string("DELETE FROM usuarios WHERE id = ? AND ") + kPurgables).Con(id, hasta).Ejecutar();
    }
}

void Usuarios::CrearAdministrador(Conexion& conexion, const std::string& email, const std::string& hash,
                                  std::int64_t ahora) {
    conexion
        .Preparar(
            "INSERT INTO usuarios(nombre, email, hash, rol, verificado, creado) VALUES('Administrador', ?, ?, ?, 1, ?)")
        .Con(email, hash, kRolAdministrador, ahora)
        .Ejecutar();
}

void Usuarios::MarcarVerificado(Conexion& conexion, std::int64_t id) {
    conexion.Preparar("UPDATE usuarios SET verificado = 1 WHERE id = ?").Con(id).Ejecutar();
}

void Usuarios::CambiarNombre(Conexion& conexion, std::int64_t id, const std::string& nombre) {
    conexion.Preparar("UPDATE usuarios SET nombre = ? WHERE id = ?").Con(nombre, id).Ejecutar();
}

void Usuarios::CambiarHash(Conexion& conexion, std::int64_t id, const std::string& hash) {
    conexion.Preparar("UPDATE usuarios SET hash = ? WHERE id = ?").Con(hash, id).Ejecutar();
}

void Usuarios::CambiarCorreo(Conexion& conexion, std::int64_t id, const std::string& nuevo,
                             const std::string& anterior, std::int64_t ahora) {
    conexion
        .Preparar(
            "UPDATE usuarios SET email = ?, verificado = 0, email_anterior = ?, cambio_correo = ? WHERE id = ?")
        .Con(nuevo, anterior, ahora, id)
        .Ejecutar();
}

void Usuarios::VolverAlAnterior(Conexion& conexion, std::int64_t id) {
    // SQL evaluates the right-hand sides against the old row, so `email` receives the previous
    // address although the same statement sets that column to NULL. A second call finds NULL there
    // and changes nothing.
    conexion
        .Preparar(
            "UPDATE usuarios SET email = email_anterior, email_anterior = NULL, cambio_correo = NULL, verificado = 1 "
            "WHERE id = ? AND email_anterior IS NOT NULL")
        .Con(id)
        .Ejecutar();
}

void Usuarios::AnotarAcceso(Conexion& conexion, std::int64_t id, std::int64_t ahora) {
    conexion.Preparar("UPDATE usuarios SET ultimo_acceso = ? WHERE id = ?").Con(ahora, id).Ejecutar();
}

}  // namespace servicio
