#pragma once

#include <string_view>

// The account forms' local checks of an e-mail address and of a new password. They live apart
// from the screens so that a test can hold the reference service to exactly the same table.
class ReglasContrasena {
public:
    ReglasContrasena() = delete;

    // The whole text is a run without "@" or white space, an "@", such a run, a dot and such a
    // run; dots may also occur inside the runs.
    static bool CorreoValido(std::string_view correo);

    // Registration: at least 8 UTF-16 code units, with an upper-case letter (Lu), a lower-case
    // letter (Ll), a decimal digit (Nd) and something else, each code unit classified by its
    // Unicode general category in that order. Accented letters count by their case; a space,
    // punctuation, a letter without case or a surrogate half counts as the symbol.
    static bool SeguraParaRegistro(std::string_view contrasena);

    // Profile: at least 8 UTF-16 code units, an ASCII capital, an ASCII small letter, an ASCII
    // digit and a character that is none of those. Non-ASCII letters (ñ, É) are symbols here.
    static bool SeguraParaPerfil(std::string_view contrasena);

    static constexpr size_t LongitudMinima = 8;

    // What the forms tell the user when a rule or the repeated password fails.
    static constexpr const char* MensajeContrasenaDebil =
        "La contraseña debe tener mínimo 8 caracteres, con mayúscula, minúscula, número y símbolo.";
    static constexpr const char* MensajeNoCoinciden = "Las contraseñas no coinciden.";
};
