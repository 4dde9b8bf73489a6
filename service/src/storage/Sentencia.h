#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "service/src/storage/SentenciaPreparada.h"

namespace servicio {

// A prepared statement borrowed from a connection for one use. Values only ever enter SQL as
// bound parameters.
class Sentencia {
public:
    explicit Sentencia(std::unique_ptr<SentenciaPreparada> preparada) : preparada_(std::move(preparada)) {}

    // Binds the values to parameters 1..n, in order.
    template <class... T>
    Sentencia& Con(const T&... valores) {
        int indice = 0;
        (Enlazar(++indice, valores), ...);
        return *this;
    }

    // True when a row is ready to read, false when the statement is done.
    bool Fila() { return preparada_->Fila(); }
    // Runs a statement that returns no rows; the number of rows it changed.
    std::int64_t Ejecutar() { return preparada_->Ejecutar(); }

    std::int64_t Entero(int columna) const { return preparada_->Entero(columna); }
    std::string Texto(int columna) const { return preparada_->Texto(columna); }
    std::string_view Vista(int columna) const { return preparada_->Vista(columna); }

private:
    void Enlazar(int indice, std::int64_t valor) { preparada_->Enlazar(indice, valor); }
    void Enlazar(int indice, int valor) { preparada_->Enlazar(indice, static_cast<std::int64_t>(valor)); }
    void Enlazar(int indice, std::string_view valor) { preparada_->Enlazar(indice, valor); }
    void Enlazar(int indice, const std::string& valor) { preparada_->Enlazar(indice, std::string_view(valor)); }
    void Enlazar(int indice, const char* valor) { preparada_->Enlazar(indice, std::string_view(valor)); }
    void Enlazar(int indice, std::nullptr_t) { preparada_->EnlazarNulo(indice); }

    std::unique_ptr<SentenciaPreparada> preparada_;
};

}  // namespace servicio
