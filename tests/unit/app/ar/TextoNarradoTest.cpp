/*
 * Checks how narration text is cleaned and cut into pieces for reading aloud. Limpiar strips tags
 * and squeezes blanks, while Partir splits at blank lines and sends a paragraph longer than 3000
 * UTF-16 units through a second path that packs whole sentences. The long inputs are built by
 * Oracion, so each piece's length can be worked out from the numbers in the call.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ar/LectorVoz.h"
#include "engine/text/Unicode.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

// `n` UTF-16 units of text ending with `fin`: "a" repeated, then `fin`.
std::string Oracion(size_t n, const std::string& fin = ".") {
    // The subtraction is unsigned, so n must be at least the length of fin. Oracion(999, "…")
    // gives 998 letters plus one unit, although that mark takes three bytes.
    return std::string(n - engine::Unicode::Utf16Length(fin), 'a') + fin;
}

TEST(LimpiarTest, TagsAndBlanksGoLineBreaksStay) {
    struct Caso {
        const char* entrada;
        const char* salida;
    };
    // A tag runs from the first "<" to the next ">", so "<<b>>" loses "<<b>" and keeps the last
    // ">". Blanks at both ends go, but a run after a line break shrinks to one space.
    for (const Caso& c : {
             Caso{"", ""},
             Caso{"<b>La</b> <size=120%>Llorona</size>", "La Llorona"},
             Caso{"una\t\t  dos", "una dos"},
             Caso{"  \t uno\n\n  dos \r\n", "uno\n\n dos"},
             Caso{"a < b y c > d", "a d"},  // anything between angle brackets reads as a tag
             Caso{"<<b>>", ">"},
             Caso{" <i></i> \n ", ""},
         })
        EXPECT_EQ(LectorVoz::Limpiar(c.entrada), c.salida) << c.entrada;
}

TEST(PartirTest, ParagraphsAtBlankLinesWithSpacesOrCrLf) {
    struct Caso {
        std::string entrada;
        std::vector<std::string> piezas;
    };
    // In a short paragraph a line break becomes a space and nothing is squeezed: "\r\n" leaves two
    // spaces in "Dos.  sigue".
    const std::vector<Caso> casos = {
        {"", {}},
        {"   \n \n\t", {}},
        {"Uno.\n\nDos.", {"Uno.", "Dos."}},
        {"Uno.\n  \t \nDos.", {"Uno.", "Dos."}},
        {"Uno.\r\n\r\nDos.\r\nsigue", {"Uno.", "Dos.  sigue"}},
        {"una línea\npartida", {"una línea partida"}},
        {"Uno.\n\n\n\n\nDos.", {"Uno.", "Dos."}},
    };
    for (const Caso& c : casos) EXPECT_EQ(LectorVoz::Partir(c.entrada), c.piezas) << c.entrada;
}

TEST(PartirTest, LongParagraphsArePackedFromWholeSentences) {
    const std::string a1500 = Oracion(1500), b1500 = Oracion(1500, "!");
    const std::string a2000 = Oracion(2000, "?"), b999 = Oracion(999, "…");
    const std::string a3000 = Oracion(3000);
    struct Caso {
        const char* nombre;
        std::string entrada;
        std::vector<std::string> piezas;
    };
    // Sentence lengths are summed without the joining space: 1500 + 1500 is 3000 and stays
    // together, though the piece measures 3001, while 2000 + 1001 is 3001 and is split.
    const std::vector<Caso> casos = {
        {"3000 unidades son una pieza", a3000, {a3000}},
        {"3001 pasan por las oraciones: sus espacios se juntan", a1500 + "  " + Oracion(1499, "!"),
         {a1500 + " " + Oracion(1499, "!")}},
        {"la pieza se emite antes de pasar de 3000", a2000 + " " + Oracion(1001) + " " + b999,
         {a2000, Oracion(1001) + " " + b999}},
        {"el espacio no cuenta: la pieza llega a 3001", a1500 + "  " + b1500 + " " + a2000, {a1500 + " " + b1500, a2000}},
        {"una oración de más de 3000 va sola y entera", a2000 + " " + Oracion(3500) + " " + b999,
         {a2000, Oracion(3500), b999}},
        {"«…» cierra oración, y sin espacio detrás no parte", a2000 + "…" + b999 + " " + b1500,
         {a2000 + "…" + b999, b1500}},
    };
    for (const Caso& c : casos) {
        const auto piezas = LectorVoz::Partir(c.entrada);
        EXPECT_EQ(piezas, c.piezas) << c.nombre;
        for (const auto& p : piezas)
            EXPECT_TRUE(engine::Unicode::Utf16Length(p) <= 3001 || p == Oracion(3500)) << c.nombre;
    }
    // Lengths count UTF-16 units: 1000 "ñ" are 1000 units but 2000 bytes, so this fits in one.
    std::string enes;
    // The whole text is 3001 units, so it takes the sentence path, where 1500 + 1500 fits again.
    // Counted in bytes it would be 5999 and would split.
    for (int i = 0; i < 1499; ++i) enes += "ñ";
    EXPECT_THAT(LectorVoz::Partir(enes + ". " + enes + "."), ElementsAre(enes + ". " + enes + "."));
}

} // namespace
