#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "service/src/storage/BaseDatos.h"
#include "service/src/storage/postgres/ConexionPostgres.h"

namespace servicio {

// A PostgreSQL database shared by every instance of the service. Write transactions of all
// instances run one at a time (each holds an advisory lock to its end, and reads at READ
// COMMITTED what the one before committed), so the rules hold across instances exactly as with
// the embedded store's single writer: a code is spent once, an address is claimed once. Under
// SERIALIZABLE instead, the small hot tables (budgets, tries) made concurrent writes fail and
// retry without end under load. A deadlock or serialization failure the server still reports
// is run again. Reads see one snapshot and never wait for writes. Connections are pooled;
// broken ones are dropped and new ones made, so the service reconnects once the server is back.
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
