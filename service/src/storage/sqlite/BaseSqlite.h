#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

#include "service/src/storage/BaseDatos.h"
#include "service/src/storage/sqlite/ConexionSqlite.h"

namespace servicio {

// The embedded store: one SQLite file. Reads run on pooled connections inside a read
// transaction (one consistent snapshot); writes run one at a time on the single writer
// connection inside BEGIN IMMEDIATE, so concurrent requests never lose an update and never
// wait on SQLite's busy handler among themselves.
class BaseSqlite final : public BaseDatos {
public:
    explicit BaseSqlite(std::filesystem::path archivo);

    std::span<const Migracion> Migraciones() const override;
    std::string Descripcion() const override { return archivo_.string(); }

protected:
    void EnTransaccion(Modo modo, const std::function<void(Conexion&)>& trabajo) override;

private:
    // A reader connection taken from the pool for the length of one transaction.
    struct Prestamo {
        explicit Prestamo(BaseSqlite& base);
        ~Prestamo();
        BaseSqlite& base;
        std::unique_ptr<ConexionSqlite> conexion;
    };

    static void Correr(Conexion& conexion, const char* inicio, const std::function<void(Conexion&)>& trabajo);
    static void Deshacer(Conexion& conexion) noexcept;

    std::filesystem::path archivo_;
    std::mutex mutexEscritor_;
    std::unique_ptr<ConexionSqlite> escritor_;
    std::mutex mutexLectores_;
    std::vector<std::unique_ptr<ConexionSqlite>> lectores_;
};

}  // namespace servicio
