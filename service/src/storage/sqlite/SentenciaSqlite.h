#pragma once

#include "service/src/storage/SentenciaPreparada.h"

struct sqlite3_stmt;

namespace servicio {

// A statement of a SQLite connection's cache, or a private copy it finalizes itself. The
// destructor resets a cached one so the connection can hand it out again.
class SentenciaSqlite final : public SentenciaPreparada {
public:
    SentenciaSqlite(sqlite3_stmt* sentencia, bool* enUso);
    SentenciaSqlite(const SentenciaSqlite&) = delete;
    SentenciaSqlite& operator=(const SentenciaSqlite&) = delete;
    ~SentenciaSqlite() override;

    void Enlazar(int indice, std::int64_t valor) override;
    void Enlazar(int indice, std::string_view valor) override;
    void EnlazarNulo(int indice) override;
    bool Fila() override;
    std::int64_t Ejecutar() override;
    std::int64_t Entero(int columna) const override;
    std::string Texto(int columna) const override;
    std::string_view Vista(int columna) const override;

private:
    void Revisar(int resultado) const;

    sqlite3_stmt* sentencia_;
    bool* enUso_;  // the cache's flag; null for a statement this object finalizes itself
};

}  // namespace servicio
