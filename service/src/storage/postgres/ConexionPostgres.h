#pragma once

#include <string>
#include <unordered_map>

#include "service/src/storage/Conexion.h"

struct pg_conn;

namespace servicio {

// One libpq connection with its prepared statements, named after their place in the cache.
// The service's SQL says `?` or `?N`; PostgreSQL reads `$N`, so each text is rewritten once.
class ConexionPostgres final : public Conexion {
public:
    // `uri` is any libpq connection string or URI; a password comes from it, PGPASSWORD or
    // ~/.pgpass, as libpq looks for one. Throws BaseNoDisponible when the server cannot be reached.
    explicit ConexionPostgres(const std::string& uri);
    ConexionPostgres(const ConexionPostgres&) = delete;
    ConexionPostgres& operator=(const ConexionPostgres&) = delete;
    ~ConexionPostgres() override;

    void Ejecutar(const char* sql) override;
    Sentencia Preparar(std::string_view sql) override;
    void Bloquear(std::string_view clave) override;
    // Still connected, and outside any transaction: fit to go back to the pool.
    bool Reutilizable() const;
    // "host:puerto/base", for the log: never the password.
    std::string Destino() const;

    // `?` and `?N` placeholders outside quoted text become `$N`; `parametros` gets the highest N.
    static std::string Numerar(std::string_view sql, int& parametros);

private:
    struct Preparada {
        std::string nombre;
        int parametros = 0;
    };

    pg_conn* conexion_ = nullptr;
    std::unordered_map<std::string, Preparada> cache_;
};

}  // namespace servicio
