/*
 * Walks UTF-8 one code point at a time to validate it, measure it in UTF-16 units and find control
 * characters, while trimming and lowercasing work on single bytes. The three walkers share one
 * strict decoder and differ in what a decoding failure means: invalid text, an early end of the
 * count, or a positive answer.
 */
#include "service/src/common/Texto.h"

#include <cstdint>

namespace servicio {

namespace {

// Decodes one code point starting at `i`; returns false on any malformed, overlong or
// surrogate sequence. On success `i` moves past the sequence.
bool Decodificar(std::string_view texto, std::size_t& i, char32_t& punto) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(texto[k]); };
    const std::uint8_t b0 = byte(i);
    std::size_t largo = 0;
    char32_t minimo = 0;
    if (b0 < 0x80) {
        punto = b0;
        ++i;
        return true;
    } else if ((b0 & 0xE0) == 0xC0) {
        // The lead byte's low bits start the value, and minimo is the smallest value that needs
        // this length: C0 80 decodes to 0, below 0x80, and is refused as overlong.
        largo = 2, punto = b0 & 0x1F, minimo = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        largo = 3, punto = b0 & 0x0F, minimo = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        largo = 4, punto = b0 & 0x07, minimo = 0x10000;
    } else {
        return false;
    }
    // A sequence cut off by the end of the text is malformed, and checking first keeps the loop
    // inside the view.
    if (i + largo > texto.size()) return false;
    for (std::size_t k = 1; k < largo; ++k) {
        const std::uint8_t b = byte(i + k);
        if ((b & 0xC0) != 0x80) return false;
        punto = (punto << 6) | (b & 0x3F);
    }
    if (punto < minimo || punto > 0x10FFFF || (punto >= 0xD800 && punto <= 0xDFFF)) return false;
    i += largo;
    return true;
}

bool EsBlanco(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

bool Texto::EsUtf8Valido(std::string_view texto) {
    std::size_t i = 0;
    char32_t punto = 0;
    while (i < texto.size()) {
        if (!Decodificar(texto, i, punto)) return false;
    }
    return true;
}

std::size_t Texto::LargoUtf16(std::string_view texto) {
    std::size_t i = 0;
    std::size_t unidades = 0;
    char32_t punto = 0;
    while (i < texto.size()) {
        if (!Decodificar(texto, i, punto)) return unidades;
        // Code points from 0x10000 up take a surrogate pair, so "a" plus U+1F600 counts 1 + 2 = 3.
        unidades += punto >= 0x10000 ? 2 : 1;
    }
    return unidades;
}

bool Texto::TieneControles(std::string_view texto) {
    std::size_t i = 0;
    char32_t punto = 0;
    while (i < texto.size()) {
        if (!Decodificar(texto, i, punto)) return true;
        if (punto < 0x20 || (punto >= 0x7F && punto <= 0x9F)) return true;
    }
    return false;
}

std::string Texto::Recortar(std::string_view texto) {
    std::size_t inicio = 0;
    std::size_t fin = texto.size();
    while (inicio < fin && EsBlanco(texto[inicio])) ++inicio;
    while (fin > inicio && EsBlanco(texto[fin - 1])) --fin;
    return std::string(texto.substr(inicio, fin - inicio));
}

std::string Texto::MinusculasAscii(std::string_view texto) {
    std::string resultado(texto);
    for (char& c : resultado) {
        // Bytes of multibyte characters are never in A-Z, so "Ñ" passes through unchanged.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return resultado;
}

}  // namespace servicio
