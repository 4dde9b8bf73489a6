#pragma once

#include <vector>

namespace prueba {

// One password and whether each form's rule takes it. The registration form classifies every
// UTF-16 unit by its Unicode category; the profile form looks for ASCII classes, so accented
// letters and "ñ" are its symbol. The service checks each route with the rule of the screen
// that sends it, and both sides are held to this one table (the app's fields stop typing at 12
// units, so longer rows are the service's alone).
struct CasoContrasena {
    const char* contrasena;
    bool registro;
    bool perfil;
};

inline const std::vector<CasoContrasena>& CasosContrasena() {
    static const std::vector<CasoContrasena> casos = {
        {"Clave#2026", true, true},
        {"Abcdefg 1", true, true},        // a space is the symbol for both
        {"Abcdefg1", false, false},       // no symbol
        {"Abc1!", false, false},          // too short
        {"Abcdefghij1!x", false, false},  // 13 units
        {"Ñandu#2026", true, false},      // Ñ is a capital only by its category
        {"Abcdefgñ1", false, true},       // ñ: a small letter, or the profile's symbol
        {"Abcdéfgh1", false, true},
        {"ÁRBOL#2026", false, false},     // no small letter under either rule
        {"ñañaÑAÑA#123", true, true},     // 12 units, 16 bytes
        {"Abcdefg١!", true, false},       // an Arabic-Indic digit is a digit by category only
        {"Abcdefg1\xF0\x9F\x98\x80", true, true},  // an emoji: two units, neither a letter nor a digit
        {"Ab1\xF0\x9F\x98\x80\xF0\x9F\x98\x80", false, false},   // five characters, seven units
        {"Ab1\xF0\x9F\x98\x80\xF0\x9F\x98\x80x", true, true},   // six characters, eight units
        {"Abcdefg1\t", true, true},      // a tab is the symbol
    };
    return casos;
}

}  // namespace prueba
