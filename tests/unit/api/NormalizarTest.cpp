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
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(ApiTelvarion::Normalizar(caso.texto), caso.esperado) << caso.nombre;
}

} // namespace
