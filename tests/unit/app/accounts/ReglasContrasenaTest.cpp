// The local checks of the account forms, as one table each. The reference service's own rules
// are held to the same tables.
#include <gtest/gtest.h>

#include "app/accounts/ReglasContrasena.h"

namespace {

struct CasoContrasena {
    const char* contrasena;
    bool registro;  // Unicode general categories
    bool perfil;    // ASCII classes
    const char* porque;
};

const CasoContrasena kContrasenas[] = {
    {"", false, false, "vacía"},
    {"Ab1!xyz", false, false, "siete unidades, aunque tiene las cuatro clases"},
    {"Abcdefg1", false, false, "sin símbolo"},
    {"Abc efg1", true, true, "el espacio cuenta como símbolo"},
    {"Abcdefg1!", true, true, "las cuatro clases"},
    {"abcdefg1!", false, false, "sin mayúscula"},
    {"ABCDEFG1!", false, false, "sin minúscula"},
    {"Abcdefgh!", false, false, "sin dígito"},
    {"ABCDEFG1ñ", false, false, "la ñ es la única minúscula y no cuenta como símbolo al registrarse"},
    {"Abcdefg1ñ", false, true, "la ñ es el único símbolo: al registrarse es minúscula, en el perfil símbolo"},
    {"Ñandú123", false, false, "Ñ mayúscula, ú minúscula, ningún símbolo al registrarse; sin mayúscula ASCII"},
    {"Élefante1!", true, false, "la única mayúscula lleva tilde"},
    {"ÁÉÍÓÚes1!", true, false, "solo mayúsculas con tilde"},
    {"Abcdefg\u0661!", true, false, "un dígito que no es ASCII"},
    {"Abcdefg1\t", true, true, "un tabulador es el símbolo"},
    {"Abcdefg1\U0001F600", true, true, "las mitades de un par sustituto son símbolos"},
    {"Ab1\U0001F600\U0001F600", false, false, "siete unidades UTF-16 en cinco caracteres"},
    {"Ab1\U0001F600\U0001F600x", true, true, "ocho unidades UTF-16 en seis caracteres"},
    {"Abcdefghijk1!", true, true, "la regla no pone tope: el campo limita a 12"},
};

TEST(ReglasContrasenaTest, BothPasswordRulesFollowTheTable) {
    for (const CasoContrasena& caso : kContrasenas) {
        EXPECT_EQ(ReglasContrasena::SeguraParaRegistro(caso.contrasena), caso.registro)
            << "registro: \"" << caso.contrasena << "\" (" << caso.porque << ")";
        EXPECT_EQ(ReglasContrasena::SeguraParaPerfil(caso.contrasena), caso.perfil)
            << "perfil: \"" << caso.contrasena << "\" (" << caso.porque << ")";
    }
}

TEST(ReglasContrasenaTest, AddressesFollowTheTable) {
    struct Caso {
        const char* correo;
        bool valido;
    };
    const Caso casos[] = {
        {"ana@correo.com", true},
        {"a@b.c", true},
        {"ana.maria@mail.correo.co", true},
        {"ana@correo.com.", true},  // an earlier dot after the "@" has characters on both sides
        {"Ana.Pérez@Correo.COM", true},
        {"", false},
        {"ana@correo", false},
        {"ana@correo.", false},
        {"ana@.com", false},
        {"@correo.com", false},
        {"ana@@correo.com", false},
        {"ana@co@rreo.com", false},
        {"ana maria@correo.com", false},
        {"ana@correo .com", false},
        {" ana@correo.com", false},  // the screens trim before they test
        {"ana@correo.com\n", false},
        {"ana@correo.com\u00a0", false},  // a no-break space is white space too
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(ReglasContrasena::CorreoValido(caso.correo), caso.valido) << '"' << caso.correo << '"';
}

} // namespace
