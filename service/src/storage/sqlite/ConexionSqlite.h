#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>

#include "service/src/storage/Conexion.h"

struct sqlite3;
struct sqlite3_stmt;

namespace servicio {

// One SQLite connection with its prepared statements cached.
class ConexionSqlite final : public Conexion {
public:
    explicit ConexionSqlite(const std::filesystem::path& archivo);
    ConexionSqlite(const ConexionSqlite&) = delete;
    ConexionSqlite& operator=(const ConexionSqlite&) = delete;
    ~ConexionSqlite() override;

    void Ejecutar(const char* sql) override;
    Sentencia Preparar(std::string_view sql) override;
    // Its writer is alone on the file (BEGIN IMMEDIATE): nothing else to hold.
    void Bloquear(std::string_view) override {}

private:
    struct Preparada {
        sqlite3_stmt* sentencia = nullptr;
        bool enUso = false;
    };

    void PasarAWal();

    sqlite3* base_ = nullptr;
    // Node-based, so the flags handed to live statements stay put when the map grows.
    std::unordered_map<std::string, Preparada> cache_;
};

}  // namespace servicio
