#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace servicio {

// What an engine gives a statement: bound parameters (numbered from 1), rows stepped through
// one at a time, columns read by position (numbered from 0). A NULL reads as 0 or "".
class SentenciaPreparada {
public:
    virtual ~SentenciaPreparada() = default;

    virtual void Enlazar(int indice, std::int64_t valor) = 0;
    virtual void Enlazar(int indice, std::string_view valor) = 0;
    virtual void EnlazarNulo(int indice) = 0;
    virtual bool Fila() = 0;
    virtual std::int64_t Ejecutar() = 0;
    virtual std::int64_t Entero(int columna) const = 0;
    virtual std::string Texto(int columna) const = 0;
    // The same text without a copy, valid until the next Fila().
    virtual std::string_view Vista(int columna) const = 0;
};

}  // namespace servicio
