#pragma once

#include <gtest/gtest.h>

#include <string>

namespace engine {
class Renderer;
}

// Screenshots compared with reference pictures kept in the repository (tests/references/), so a
// changed size, colour, font or position of anything drawn fails a test.
//
// A pixel differs when one of its channels differs by more than `diferenciaCanal`; a picture
// matches when at most `fraccionPixeles` of its pixels differ (anti-aliasing may move a little
// between builds, a changed widget never stays under that). The screenshot is always written to
// the build's test-output/<carpeta>/<nombre>.png; on a mismatch the difference picture (the
// differing pixels red over a faded copy) goes beside it as <nombre>-diferencia.png.
//
// The references are drawn with the fonts listed in tests/references/fuentes.txt; when the
// fonts that fontconfig picks now are other files, every comparison fails and says so, instead of
// reporting a mismatch of every text.
//
// References are written only by scripts/update-references.sh (it sets
// TELVARION_ACTUALIZAR_REFERENCIAS=1, in which mode every comparison stores the screenshot as
// the new reference and passes); commit them on their own, after looking at them.
class Referencias {
public:
    Referencias() = delete;

    static constexpr int diferenciaCanal = 8;
    static constexpr double fraccionPixeles = 0.001;

    // The renderer's current picture against tests/references/<carpeta>/<nombre>.png, written
    // to test-output/<carpeta>/<salida>.png (<nombre>.png when no other name is given).
    static ::testing::AssertionResult Comparar(engine::Renderer& renderer, const std::string& carpeta,
                                               const std::string& nombre, const std::string& salida = {});
    // Two pictures the size of the screen, as the renderer keeps them (premultiplied ARGB,
    // rows top first): how many pixels differ beyond the channel tolerance.
    static long PixelesDistintos(const unsigned char* a, int strideA, const unsigned char* b, int strideB, int ancho,
                                 int alto);
    // The fonts the pictures are drawn with, one line each: the pattern asked, the file
    // fontconfig gives and its size in bytes.
    static std::string FuentesEnUso();
    static bool Actualizando();
};
