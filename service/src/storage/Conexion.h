#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "service/src/storage/Sentencia.h"

struct sqlite3;
struct sqlite3_stmt;

namespace servicio {

// One SQLite connection, used by one thread at a time, with its prepared statements cached.
class Conexion {
public:
    explicit Conexion(const std::filesystem::path& archivo);
    Conexion(const Conexion&) = delete;
    Conexion& operator=(const Conexion&) = delete;
    ~Conexion();

    // Runs SQL without parameters (schema, transaction control).
    void Ejecutar(const char* sql);
    Sentencia Preparar(std::string_view sql);
    std::int64_t UltimoId() const;
    int Cambios() const;

private:
    struct Preparada {
        sqlite3_stmt* sentencia = nullptr;
        bool enUso = false;
    };

    sqlite3* base_ = nullptr;
    // Node-based, so the flags handed to live statements stay put when the map grows.
    std::unordered_map<std::string, Preparada> cache_;
};

}  // namespace servicio
