#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace servicio {

// Byte-level text helpers. Every text that enters the service is checked here first, so what
// reaches the database is valid UTF-8 and lengths are counted as the app counts them (UTF-16).
class Texto {
public:
    static bool EsUtf8Valido(std::string_view texto);
    // Number of UTF-16 code units of a valid UTF-8 text (the unit the app's input limits use).
    static std::size_t LargoUtf16(std::string_view texto);
    // True when the text holds a control character (C0, DEL or C1), which no field accepts.
    static bool TieneControles(std::string_view texto);
    // Trims ASCII white space at both ends, as the app trims before sending.
    static std::string Recortar(std::string_view texto);
    static std::string MinusculasAscii(std::string_view texto);
};

}  // namespace servicio
