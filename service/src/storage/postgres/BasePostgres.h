#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "service/src/storage/BaseDatos.h"
#include "service/src/storage/postgres/ConexionPostgres.h"

namespace servicio {

// A PostgreSQL database shared by every instance of the service. Writes of all instances run
// side by side at READ COMMITTED; each rule that reads before it writes holds what it decides
// on to its commit, so it holds across instances as with the embedded store's single writer:
// - an address is claimed once (registration, change of address, the administrator): the
//   address's lock (Usuarios::TomarCorreo), over the unique e-mail;
// - a code is spent once and opens one session, a permit changes the password once, a resend
//   waits its gap: the account's lock (Usuarios::TomarCuenta), and the code's try counted in
//   the statement that reads it (Codigos::Comprobar); the purge of registrations nobody
//   verified holds each account it deletes, so it never takes one being verified;
// - lockouts and the address's try budget: the address's lock, in every booking and release;
// - request budgets (cupos): each budget's lock, taken in key order before any is read;
// - the mail queue: a claim re-checked on the row it updates, so one instance sends each;
// - a new character's id: the catalogue's version row, updated first;
// - seeding and migrations: one advisory lock for the whole start step (Exclusivo);
// - the rest are single statements (upserts, scans, deletes).
// Locks are named by value (SQLite has no FOR UPDATE) and always taken addresses first, then
// accounts. SERIALIZABLE was not used: on the small hot tables (budgets, tries) concurrent
// writes failed and retried without end under load. A deadlock or serialization failure the
// server still reports is run again. Reads see one snapshot and never wait for writes.
// Connections are pooled; broken ones are dropped and new ones made, so the service
// reconnects once the server is back.
class BasePostgres final : public BaseDatos {
public:
    explicit BasePostgres(std::string uri);

    std::span<const Migracion> Migraciones() const override;
    // "PostgreSQL en host:puerto/base".
    std::string Descripcion() const override { return "PostgreSQL en " + destino_; }

protected:
    void EnTransaccion(Modo modo, const std::function<void(Conexion&)>& trabajo) override;

private:
    std::unique_ptr<ConexionPostgres> Tomar();
    void Devolver(std::unique_ptr<ConexionPostgres> conexion);
    void VaciarPool();
    static void Empezar(ConexionPostgres& conexion, Modo modo);
    static void Deshacer(ConexionPostgres& conexion) noexcept;

    std::string uri_;
    std::string destino_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<ConexionPostgres>> libres_;
};

}  // namespace servicio
