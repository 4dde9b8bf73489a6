/*
 * Splits an encoded body into pairs first and decodes each name and value afterwards, so an
 * escaped "&" or "=" stays part of the text. One refused piece makes the whole result nullopt.
 */
#include "service/src/http/Formulario.h"

#include "service/src/common/Texto.h"

namespace servicio {

namespace {

// Returns 0 to 15, or -1 for a character that is not a hexadecimal digit.
int ValorHex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

enum class Mas { Espacio, Literal };

std::optional<std::string> Decodificar(std::string_view texto, Mas mas = Mas::Espacio) {
    std::string resultado;
    resultado.reserve(texto.size());
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const char c = texto[i];
        if (c == '+' && mas == Mas::Espacio) {
            resultado.push_back(' ');
        } else if (c == '%') {
            // Both digits must exist: "%4" has size 2, and 0 + 2 >= 2 refuses it.
            if (i + 2 >= texto.size()) return std::nullopt;
            const int alto = ValorHex(texto[i + 1]);
            const int bajo = ValorHex(texto[i + 2]);
            if (alto < 0 || bajo < 0) return std::nullopt;
            resultado.push_back(static_cast<char>(alto * 16 + bajo));
            i += 2;
        } else {
            resultado.push_back(c);
        }
    }
    // Checked after decoding, because one character may span several escapes: "%C3%B1" becomes two
    // bytes that are valid only together.
    if (!Texto::EsUtf8Valido(resultado) || resultado.find('\0') != std::string::npos) return std::nullopt;
    return resultado;
}

}  // namespace

std::optional<Formulario> Formulario::Leer(std::string_view cuerpo) {
    Formulario formulario;
    std::size_t inicio = 0;
    // Moving one past each separator ends the loop: for "a=1", fin is 3 and inicio becomes 4. An
    // empty body passes once and yields an empty form.
    while (inicio <= cuerpo.size()) {
        std::size_t fin = cuerpo.find('&', inicio);
        if (fin == std::string_view::npos) fin = cuerpo.size();
        const std::string_view par = cuerpo.substr(inicio, fin - inicio);
        inicio = fin + 1;
        if (par.empty()) continue;
        const std::size_t igual = par.find('=');
        // Without "=" the whole pair is the name and the value is empty; only the first "="
        // separates.
        auto nombre = Decodificar(par.substr(0, igual));
        auto valor = Decodificar(igual == std::string_view::npos ? std::string_view() : par.substr(igual + 1));
        if (!nombre || !valor || nombre->empty() || formulario.Campo(*nombre)) return std::nullopt;
        formulario.campos_.emplace_back(std::move(*nombre), std::move(*valor));
    }
    return formulario;
}

std::optional<std::string> Formulario::DecodificarCamino(std::string_view camino) {
    return Decodificar(camino, Mas::Literal);
}

const std::string* Formulario::Campo(std::string_view nombre) const {
    for (const auto& [clave, valor] : campos_) {
        if (clave == nombre) return &valor;
    }
    return nullptr;
}

}  // namespace servicio
