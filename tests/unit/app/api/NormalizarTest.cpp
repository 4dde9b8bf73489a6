#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "app/api/ApiTelvarion.h"

namespace {

struct Caso {
    const char* nombre;
    std::string_view texto;
    std::string esperado;
};

TEST(Normalizar, FoldsForAccentAndCaseInsensitiveSearch) {
    const Caso casos[] = {
        {"ausente", std::string_view(), ""},
        {"vacio", "", ""},
        {"solo blancos", " \t\n  ", ""},
        {"enie y tilde con blancos", "  Ñandú  ", "nandu"},
        {"mayusculas con tilde", "JOSÉ", "jose"},
        {"eszett intacta", "Straße", "straße"},
        {"o barrada intacta", "Ø ø", "ø ø"},
        {"dos espacios interiores", "La  Llorona", "la  llorona"},
        {"marcas combinantes sueltas", "Mohán\u0301 e\u0300\u0323", "mohan e"},
        {"marca de espaciado conservada", "\u0915\u093E", "\u0915\u093E"},  // devanagari aa is Mc
        {"puntuacion y cifras", "¿El Sombrerón, 2?", "¿el sombreron, 2?"},
        {"entrada ya descompuesta", "Jose\u0301 Pen\u0303a", "jose pena"},
        // No-break and ideographic spaces are white space at the ends, kept inside.
        {"blancos no ascii", "\u00A0La\u00A0Llorona\u3000", "la\u00A0llorona"},
        {"signo de angstrom", "\u212B", "a"},  // A and a ring, which goes
        {"marca envolvente conservada", "a\u20DD", "a\u20DD"},  // Me, not Mn
        {"fuera del plano basico sin caso", "𝒜 🐉 Madremonte", "𝒜 🐉 madremonte"},
        // A non-spacing mark outside the BMP is two surrogate units, neither of them Mn.
        {"marca fuera del plano basico", "a\U0001D167", "a\U0001D167"},
        {"ligadura de compatibilidad intacta", "ﬁesta", "ﬁesta"},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(ApiTelvarion::Normalizar(caso.texto), caso.esperado) << caso.nombre;
}

} // namespace
