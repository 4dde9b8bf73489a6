/*
 * Stateless text checks whose patterns are built once and reused; both password rules count length
 * in UTF-16 units but treat non-ASCII letters differently, so a password can pass one and fail the
 * other.
 */
#include "app/accounts/ReglasContrasena.h"

#include <string>

#include "engine/text/Regex.h"
#include "engine/text/Unicode.h"

using engine::Regex;
using engine::Unicode;

bool ReglasContrasena::CorreoValido(std::string_view correo) {
    static const Regex patron(R"(^[^@\s]+@[^@\s]+\.[^@\s]+$)");
    return patron.FullMatch(correo);
}

bool ReglasContrasena::SeguraParaRegistro(std::string_view contrasena) {
    const std::u16string unidades = Unicode::ToUtf16(contrasena);
    if (unidades.size() < LongitudMinima) return false;
    bool mayuscula = false, minuscula = false, digito = false, otro = false;
    // Every unit sets exactly one flag, so four different kinds must occur: "Abcdef1 " passes, its
    // final space setting the fourth.
    for (char16_t unidad : unidades) {
        switch (Unicode::CategoryOf(unidad)) {
        case Unicode::Category::UppercaseLetter: mayuscula = true; break;
        case Unicode::Category::LowercaseLetter: minuscula = true; break;
        case Unicode::Category::DecimalDigitNumber: digito = true; break;
        default: otro = true; break;
        }
    }
    return mayuscula && minuscula && digito && otro;
}

bool ReglasContrasena::SeguraParaPerfil(std::string_view contrasena) {
    static const Regex mayuscula("[A-Z]");
    static const Regex minuscula("[a-z]");
    static const Regex digito("[0-9]");
    static const Regex simbolo("[^a-zA-Z0-9]");
    // For "ñandU123" this gives true, ñ being its symbol; SeguraParaRegistro refuses it, since ñ
    // is a lower-case letter there.
    return Unicode::Utf16Length(contrasena) >= LongitudMinima && mayuscula.Search(contrasena) &&
           minuscula.Search(contrasena) && digito.Search(contrasena) && simbolo.Search(contrasena);
}
