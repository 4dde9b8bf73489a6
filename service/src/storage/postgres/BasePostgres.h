#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "service/src/storage/BaseDatos.h"
#include "service/src/storage/postgres/ConexionPostgres.h"

namespace servicio {

// A PostgreSQL database shared by every instance of the service. Writes run SERIALIZABLE, so
// the rules hold across instances as they do with one writer (a code is spent once, an
// address is claimed once); the server undoes whichever of two conflicting transactions loses,
// and that one runs again. Reads see one snapshot. Connections are pooled; broken ones are
// dropped and new ones made, so the service reconnects by itself once the server is back.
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
