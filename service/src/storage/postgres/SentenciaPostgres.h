#pragma once

#include <optional>
#include <string>
#include <vector>

#include "service/src/storage/SentenciaPreparada.h"

struct pg_conn;
struct pg_result;

namespace servicio {

// A statement prepared on a PostgreSQL connection under `nombre`. It runs on the first step
// (or Ejecutar) with every value sent as text, and its rows are read from the whole result.
class SentenciaPostgres final : public SentenciaPreparada {
public:
    SentenciaPostgres(pg_conn* conexion, const std::string& nombre, int parametros);
    SentenciaPostgres(const SentenciaPostgres&) = delete;
    SentenciaPostgres& operator=(const SentenciaPostgres&) = delete;
    ~SentenciaPostgres() override;

    void Enlazar(int indice, std::int64_t valor) override;
    void Enlazar(int indice, std::string_view valor) override;
    void EnlazarNulo(int indice) override;
    bool Fila() override;
    std::int64_t Ejecutar() override;
    std::int64_t Entero(int columna) const override;
    std::string Texto(int columna) const override;
    std::string_view Vista(int columna) const override;

private:
    std::optional<std::string>& Casilla(int indice);
    void Correr();

    pg_conn* conexion_;
    const std::string& nombre_;  // the connection keeps it as long as the statement
    std::vector<std::optional<std::string>> valores_;
    pg_result* resultado_ = nullptr;
    int fila_ = -1;
};

}  // namespace servicio
