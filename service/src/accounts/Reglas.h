#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace servicio {

// What the service accepts in each kind of field. Texts are expected already trimmed.
class Reglas {
public:
    static constexpr std::size_t kLargoNombre = 50;
    static constexpr std::size_t kLargoCorreo = 100;
    static constexpr std::size_t kLargoContrasenaMin = 8;
    static constexpr std::size_t kLargoContrasenaMax = 12;
    static constexpr std::size_t kLargoNombrePersonaje = 100;
    static constexpr std::size_t kLargoHistoria = 20000;
    static constexpr std::size_t kLargoArchivo = 100;
    static constexpr std::size_t kLargoModelo = 200;

    // A plain ASCII address (dot-atom local part, dotted host name). Non-ASCII addresses are
    // refused: they cannot be lower-cased the same way by every client, nor always delivered.
    static bool EsCorreoValido(std::string_view correo);
    // 8 to 12 UTF-16 units with an upper-case letter, a lower-case letter, a decimal digit and
    // something else, each unit classified by its Unicode category: the registration form's
    // rule (and the one recovery applies, having none of its own in the app).
    static bool EsContrasenaValida(std::string_view contrasena);
    // 8 to 12 UTF-16 units with an ASCII capital, an ASCII small letter, an ASCII digit and a
    // unit that is none of those: the profile form's rule, under which "ñ" or "é" is the symbol.
    static bool EsContrasenaValidaPerfil(std::string_view contrasena);
    static bool EsLargoContrasenaAceptable(std::string_view contrasena);
    static bool EsNombreValido(std::string_view nombre);
    static bool EsCodigoBienFormado(std::string_view codigo);
    // A single file name inside the pictures folder: no separators, no "..", no hidden files.
    static bool EsNombreArchivo(std::string_view nombre);
    // A text of 1..maximo UTF-16 units without control characters (`lineas` allows \n, \r, \t).
    static bool EsTextoLibre(std::string_view texto, std::size_t maximo, bool lineas);
    // A decimal integer (optional minus sign, at most 18 digits), nothing else around it.
    static std::optional<std::int64_t> Entero(std::string_view texto);
};

}  // namespace servicio
