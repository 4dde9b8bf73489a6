/*
 * Validates the text fields of requests with stateless functions. The helpers in the unnamed
 * namespace apply the e-mail grammar byte by byte, in ASCII; rules for other texts check that the
 * UTF-8 is valid before measuring it in UTF-16 units. Names and file names go through
 * EsTextoLibre, each with its own limit. The functions only accept or refuse, except Entero, which
 * also returns the number.
 */
#include "service/src/accounts/Reglas.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <string>

#include "service/src/common/Texto.h"

namespace servicio {

namespace {

// Explicit ranges keep the result independent of the locale, and bytes of non-ASCII characters
// match none of them.
bool EsLetraODigito(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool EsAtomoLocal(char c) {
    return EsLetraODigito(c) || std::string_view("!#$%&'*+/=?^_`{|}~-").find(c) != std::string_view::npos;
}

bool EsParteLocal(std::string_view local) {
    if (local.empty() || local.size() > 64 || local.front() == '.' || local.back() == '.') return false;
    for (std::size_t i = 0; i < local.size(); ++i) {
        if (local[i] == '.') {
            // Looking back is in range because a leading dot was refused above, so i is at least 1
            // here.
            if (local[i - 1] == '.') return false;
        } else if (!EsAtomoLocal(local[i])) {
            return false;
        }
    }
    return true;
}

bool EsEtiqueta(std::string_view etiqueta) {
    // 63 is the DNS limit for one label, as 64 is the mail limit for the local part.
    if (etiqueta.empty() || etiqueta.size() > 63 || etiqueta.front() == '-' || etiqueta.back() == '-') return false;
    for (char c : etiqueta) {
        if (!EsLetraODigito(c) && c != '-') return false;
    }
    return true;
}

bool EsDominio(std::string_view dominio) {
    std::size_t etiquetas = 0;
    std::size_t inicio = 0;
    // Takes the labels between dots one by one: "mail.example.com" yields labels starting at 0, 5
    // and 13. A leading, doubled or final dot produces an empty label, which EsEtiqueta refuses.
    while (true) {
        const std::size_t punto = dominio.find('.', inicio);
        // The last label has no dot after it; npos as the length makes substr take the rest.
        const std::size_t largo = punto == std::string_view::npos ? punto : punto - inicio;
        const std::string_view etiqueta = dominio.substr(inicio, largo);
        if (!EsEtiqueta(etiqueta)) return false;
        ++etiquetas;
        if (punto == std::string_view::npos) break;
        inicio = punto + 1;
    }
    // A bare host such as "localhost" has one label and is refused.
    return etiquetas >= 2;
}

bool EsDigito(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool Reglas::EsCorreoValido(std::string_view correo) {
    // Bytes can be compared with a limit in characters because the checks below let only ASCII
    // through.
    if (correo.size() > kLargoCorreo) return false;
    const std::size_t arroba = correo.find('@');
    if (arroba == std::string_view::npos || correo.find('@', arroba + 1) != std::string_view::npos) return false;
    return EsParteLocal(correo.substr(0, arroba)) && EsDominio(correo.substr(arroba + 1));
}

// Sets an upper bound only: a short text or one without a digit passes, unlike in the two full
// rules below.
bool Reglas::EsLargoContrasenaAceptable(std::string_view contrasena) {
    return Texto::EsUtf8Valido(contrasena) && Texto::LargoUtf16(contrasena) <= kLargoContrasenaMax;
}

bool Reglas::EsContrasenaValida(std::string_view contrasena) {
    // Validity comes first because ICU replaces malformed bytes with U+FFFD, which would then
    // count as the symbol.
    if (!Texto::EsUtf8Valido(contrasena) || contrasena.find('\0') != std::string_view::npos) return false;
    const auto unidades =
        icu::UnicodeString::fromUTF8(icu::StringPiece(contrasena.data(), static_cast<int32_t>(contrasena.size())));
    const auto largo = static_cast<std::size_t>(unidades.length());
    if (largo < kLargoContrasenaMin || largo > kLargoContrasenaMax) return false;
    bool mayuscula = false, minuscula = false, digito = false, otro = false;
    // Classified per UTF-16 unit, as the app does, so both sides accept exactly the same texts.
    for (int32_t i = 0; i < unidades.length(); ++i) {
        // An emoji outside the basic plane is two surrogate units, so it adds 2 to the length and
        // counts as the symbol. Letters without case also fall into the default branch.
        switch (u_charType(unidades.charAt(i))) {
        case U_UPPERCASE_LETTER: mayuscula = true; break;
        case U_LOWERCASE_LETTER: minuscula = true; break;
        case U_DECIMAL_DIGIT_NUMBER: digito = true; break;
        default: otro = true; break;
        }
    }
    return mayuscula && minuscula && digito && otro;
}

// "Abcdef1ñ" shows the difference from EsContrasenaValida: both measure 8 units, but here the ñ is
// the symbol and the text passes, while there it is one more lower-case letter and the symbol is
// lacking.
bool Reglas::EsContrasenaValidaPerfil(std::string_view contrasena) {
    if (!Texto::EsUtf8Valido(contrasena) || contrasena.find('\0') != std::string_view::npos) return false;
    const std::size_t largo = Texto::LargoUtf16(contrasena);
    if (largo < kLargoContrasenaMin || largo > kLargoContrasenaMax) return false;
    bool mayuscula = false, minuscula = false, digito = false, otro = false;
    // Bytes stand for units here: every byte of a non-ASCII character is outside the classes.
    for (char c : contrasena) {
        if (c >= 'A' && c <= 'Z') mayuscula = true;
        else if (c >= 'a' && c <= 'z') minuscula = true;
        else if (EsDigito(c)) digito = true;
        else otro = true;
    }
    return mayuscula && minuscula && digito && otro;
}

bool Reglas::EsNombreValido(std::string_view nombre) {
    return EsTextoLibre(nombre, kLargoNombre, false);
}

bool Reglas::EsCodigoBienFormado(std::string_view codigo) {
    if (codigo.size() != 6) return false;
    for (char c : codigo) {
        if (!EsDigito(c)) return false;
    }
    return true;
}

bool Reglas::EsNombreArchivo(std::string_view nombre) {
    if (nombre.empty() || nombre.front() == '.' || nombre.find("..") != std::string_view::npos) return false;
    // The explicit length 3 keeps the NUL in the set; built from the bare literal, the view would
    // end before it.
    if (nombre.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return false;
    return EsTextoLibre(nombre, kLargoArchivo, false);
}

bool Reglas::EsTextoLibre(std::string_view texto, std::size_t maximo, bool lineas) {
    if (texto.empty() || !Texto::EsUtf8Valido(texto) || Texto::LargoUtf16(texto) > maximo) return false;
    if (!lineas) return !Texto::TieneControles(texto);
    // The permitted breaks become spaces in a copy, so any control character still found is a
    // forbidden one.
    std::string sinSaltos(texto);
    for (char& c : sinSaltos) {
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    }
    return !Texto::TieneControles(sinSaltos);
}

std::optional<std::int64_t> Reglas::Entero(std::string_view texto) {
    const bool negativo = !texto.empty() && texto.front() == '-';
    if (negativo) texto.remove_prefix(1);
    // 18 digits stay below 10^18, well inside int64, so neither the sum nor the negation can
    // overflow. A lone "-" is empty by now and refused.
    if (texto.empty() || texto.size() > 18) return std::nullopt;
    std::int64_t valor = 0;
    for (char c : texto) {
        if (!EsDigito(c)) return std::nullopt;
        valor = valor * 10 + (c - '0');
    }
    return negativo ? -valor : valor;
}

}  // namespace servicio
