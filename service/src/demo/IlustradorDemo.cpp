/*
 * Draws a labelled PNG for each demo character and a small icon, skipping files that already
 * exist. DibujarTodo picks the scene function by image name, the scene paints from back to front,
 * the label band goes on top, and Guardar writes the result under a temporary name before renaming
 * it. The drawing helpers share one cairo context whose source and line settings carry over
 * between calls, so the order of calls decides both colour and overlap. Coordinates are pixels
 * with y growing downwards.
 */
#include "service/src/demo/IlustradorDemo.h"

#include <cairo.h>
#include <sodium.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>

#include "service/src/demo/FuenteEtiquetas.h"
#include "service/src/demo/PersonajesDemo.h"

namespace servicio {

namespace {

// Scenes write out many positions for this size, such as 256 for the centre, so changing this
// value alone would move just the parts computed from it.
constexpr int kLado = 512;
constexpr double kPi = 3.14159265358979323846;

struct Color {
    double r, g, b;
};

using Lienzo = cairo_t*;

// Draws nothing by itself: it sets the source that later fills and strokes use until another
// colour or gradient replaces it.
void Pintar(Lienzo c, Color color, double alfa = 1.0) { cairo_set_source_rgba(c, color.r, color.g, color.b, alfa); }

// Covers the whole canvas, so a scene has to call it before anything else.
void Cielo(Lienzo c, Color arriba, Color abajo) {
    cairo_pattern_t* degradado = cairo_pattern_create_linear(0, 0, 0, kLado);
    cairo_pattern_add_color_stop_rgb(degradado, 0, arriba.r, arriba.g, arriba.b);
    cairo_pattern_add_color_stop_rgb(degradado, 1, abajo.r, abajo.g, abajo.b);
    cairo_set_source(c, degradado);
    cairo_paint(c);
    // The context holds its own reference to the gradient, so this one can be dropped while the
    // gradient is still the current source.
    cairo_pattern_destroy(degradado);
}

// Always the same stars for the same seed, so every start draws identical pictures.
void Estrellas(Lienzo c, unsigned semilla) {
    unsigned estado = semilla;
    const auto siguiente = [&estado] {
        // Unsigned overflow wraps, which this generator relies on. The low 8 bits, the least
        // random ones, are dropped and the rest gives a value from 0 to 0.9999. Seed 1 gives state
        // 1103527590, then 4310654 after the shift, and so 0.0654.
        estado = estado * 1103515245u + 12345u;
        return static_cast<double>((estado >> 8) % 10000) / 10000.0;
    };
    Pintar(c, {1, 1, 0.9}, 0.8);
    for (int i = 0; i < 40; ++i) {
        // Stars stay in the upper 55 percent of the sky, above y 282, with radii from 0.6 to just
        // under 2.2.
        cairo_arc(c, siguiente() * kLado, siguiente() * kLado * 0.55, 0.6 + siguiente() * 1.6, 0, 2 * kPi);
        cairo_fill(c);
    }
}

void Luna(Lienzo c, double x, double y, double radio) {
    // The glow fades from 0.8 to 2.2 times the radius, so for a radius of 42 it runs from 33.6 to
    // 92.4. The disc is painted afterwards and covers its inner part.
    cairo_pattern_t* halo = cairo_pattern_create_radial(x, y, radio * 0.8, x, y, radio * 2.2);
    cairo_pattern_add_color_stop_rgba(halo, 0, 1, 1, 0.85, 0.35);
    cairo_pattern_add_color_stop_rgba(halo, 1, 1, 1, 0.85, 0);
    cairo_set_source(c, halo);
    cairo_arc(c, x, y, radio * 2.2, 0, 2 * kPi);
    cairo_fill(c);
    cairo_pattern_destroy(halo);
    Pintar(c, {0.98, 0.96, 0.82});
    cairo_arc(c, x, y, radio, 0, 2 * kPi);
    cairo_fill(c);
}

void Colinas(Lienzo c, Color color, double altura) {
    Pintar(c, color);
    cairo_move_to(c, 0, kLado);
    // `altura` is the height at the left edge. With 400, the outline passes y 380 at about x 333
    // and ends at 390 on the right; all below it is filled, hiding the feet of whatever was drawn
    // earlier.
    cairo_line_to(c, 0, altura);
    cairo_curve_to(c, kLado * 0.25, altura - 60, kLado * 0.45, altura + 30, kLado * 0.65, altura - 20);
    cairo_curve_to(c, kLado * 0.8, altura - 50, kLado * 0.9, altura, kLado, altura - 10);
    cairo_line_to(c, kLado, kLado);
    cairo_close_path(c);
    cairo_fill(c);
}

void Olas(Lienzo c, Color color, double y) {
    Pintar(c, color);
    // The water reaches the bottom edge and is opaque, so it hides what was painted before it
    // below `y`.
    cairo_rectangle(c, 0, y, kLado, kLado - y);
    cairo_fill(c);
    Pintar(c, {0.8, 0.9, 1.0}, 0.5);
    cairo_set_line_width(c, 3);
    for (int fila = 0; fila < 3; ++fila) {
        const double altura = y + 18 + fila * 22;
        cairo_move_to(c, 0, altura);
        // Thirteen waves of 40 pixels end at x 520, just past the edge, so no line stops short of
        // it.
        for (double x = 0; x < kLado; x += 40) {
            cairo_curve_to(c, x + 10, altura - 8, x + 30, altura + 8, x + 40, altura);
        }
        cairo_stroke(c);
    }
}

void Arbol(Lienzo c, double x, double base, double alto, Color color) {
    Pintar(c, color);
    // The trunk takes 45 percent of the height and the crown starts at 35 percent, so they
    // overlap. A tree 200 high has a trunk of 90 and a crown from 70 up.
    cairo_rectangle(c, x - 6, base - alto * 0.45, 12, alto * 0.45);
    cairo_fill(c);
    cairo_move_to(c, x, base - alto);
    cairo_line_to(c, x - alto * 0.3, base - alto * 0.35);
    cairo_line_to(c, x + alto * 0.3, base - alto * 0.35);
    cairo_close_path(c);
    cairo_fill(c);
}

void Hoja(Lienzo c, double x, double y, double tamano, double angulo, Color color) {
    cairo_save(c);
    cairo_translate(c, x, y);
    cairo_rotate(c, angulo);
    // The unit circle becomes an ellipse, then is turned, then moved; scaling before the rotation
    // would skew it. Size 16 gives half-axes of 16 and 7.2.
    cairo_scale(c, tamano, tamano * 0.45);
    cairo_arc(c, 0, 0, 1, 0, 2 * kPi);
    // Restoring the matrix doesn't alter the path already built, so the ellipse is still filled in
    // its place while later drawing uses plain coordinates again.
    cairo_restore(c);
    Pintar(c, color);
    cairo_fill(c);
}

void Llama(Lienzo c, double x, double y, double tamano) {
    cairo_pattern_t* fuego = cairo_pattern_create_radial(x, y, 0, x, y, tamano);
    cairo_pattern_add_color_stop_rgba(fuego, 0, 1, 1, 0.7, 1);
    cairo_pattern_add_color_stop_rgba(fuego, 0.4, 1, 0.6, 0.1, 0.95);
    cairo_pattern_add_color_stop_rgba(fuego, 1, 0.8, 0.1, 0, 0);
    cairo_set_source(c, fuego);
    // The tip lies 1.6 sizes above the centre, beyond the point where the gradient reaches zero
    // opacity, so the visible flame fades out before the outline ends.
    cairo_move_to(c, x, y - tamano * 1.6);
    cairo_curve_to(c, x + tamano, y - tamano * 0.6, x + tamano, y + tamano, x, y + tamano);
    cairo_curve_to(c, x - tamano, y + tamano, x - tamano, y - tamano * 0.6, x, y - tamano * 1.6);
    cairo_fill(c);
    cairo_pattern_destroy(fuego);
}

// A standing figure: head, a robe widening to the hem, and arms.
void Figura(Lienzo c, double x, double pies, double alto, Color color, bool cabeza = true) {
    // Proportions are fractions of `alto`, measured up from `pies`. For 250 and 420, the neck is
    // at 215, the head's centre at 195 and the hem at 375. The lowest 18 percent stays empty for
    // Piernas.
    const double cuello = pies - alto * 0.82;
    Pintar(c, color);
    cairo_move_to(c, x - alto * 0.08, cuello);
    cairo_line_to(c, x + alto * 0.08, cuello);
    cairo_line_to(c, x + alto * 0.2, pies - alto * 0.18);
    cairo_line_to(c, x - alto * 0.2, pies - alto * 0.18);
    cairo_close_path(c);
    cairo_fill(c);
    cairo_set_line_width(c, alto * 0.05);
    // The round cap stays set after this call, so legs drawn next also get round ends.
    cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(c, x - alto * 0.07, cuello + alto * 0.06);
    cairo_line_to(c, x - alto * 0.22, cuello + alto * 0.32);
    cairo_move_to(c, x + alto * 0.07, cuello + alto * 0.06);
    cairo_line_to(c, x + alto * 0.22, cuello + alto * 0.32);
    cairo_stroke(c);
    if (cabeza) {
        cairo_arc(c, x, cuello - alto * 0.08, alto * 0.085, 0, 2 * kPi);
        cairo_fill(c);
    }
}

void Piernas(Lienzo c, double x, double pies, double alto, Color color, bool dos) {
    Pintar(c, color);
    cairo_set_line_width(c, alto * 0.05);
    // The legs start where Figura ends its robe for the same `pies` and `alto`. A single leg goes
    // on the centre line, a pair 6 percent of the height to each side.
    cairo_move_to(c, x - (dos ? alto * 0.06 : 0), pies - alto * 0.18);
    cairo_line_to(c, x - (dos ? alto * 0.06 : 0), pies);
    if (dos) {
        cairo_move_to(c, x + alto * 0.06, pies - alto * 0.18);
        cairo_line_to(c, x + alto * 0.06, pies);
    }
    cairo_stroke(c);
}

void Rotulo(Lienzo c, const std::string& nombre) {
    Pintar(c, {0, 77.0 / 255, 0}, 0.85);
    cairo_rectangle(c, 0, kLado - 78, kLado, 78);
    cairo_fill(c);
    // Without a font the green band is already painted, so the picture keeps its layout and lacks
    // just the name.
    if (!FuenteEtiquetas::Comun().Usar(c)) return;
    double tamano = 38;
    cairo_text_extents_t medida;
    // Tries sizes 38, 36 and so on down to 14 until the name fits in 472 pixels; a name still too
    // wide at 14 is drawn at 14. Lowering the size after measuring keeps `medida` true to the font
    // size in force.
    do {
        cairo_set_font_size(c, tamano);
        cairo_text_extents(c, nombre.c_str(), &medida);
        tamano -= 2;
    } while (medida.width > kLado - 40 && tamano > 12);
    Pintar(c, {1, 1, 1});
    // Centres the ink rather than the text origin, hence the bearings. A width of 200 and a left
    // bearing of 2 give x 154. In the next line, a height of 30 and a top bearing of -28 give
    // baseline 486, which centres the ink on y 473, the middle of the band.
    const double x = (kLado - medida.width) / 2 - medida.x_bearing;
    cairo_move_to(c, x, kLado - 39 - medida.height / 2 - medida.y_bearing);
    cairo_show_text(c, nombre.c_str());
}

const Color kSombra{0.05, 0.07, 0.06};
const Color kVerdeMonte{0.06, 0.2, 0.1};

void Patasola(Lienzo c) {
    Cielo(c, {0.05, 0.1, 0.12}, {0.15, 0.35, 0.25});
    Estrellas(c, 1);
    Luna(c, 400, 110, 42);
    // Heights cycle through 170, 210 and 250. The hills come afterwards and cover the trunks' feet
    // at y 440.
    for (int i = 0; i < 7; ++i) Arbol(c, 30 + i * 75.0, 440, 170 + (i % 3) * 40, kVerdeMonte);
    Colinas(c, {0.03, 0.12, 0.06}, 400);
    Figura(c, 256, 420, 250, kSombra);
    Piernas(c, 256, 430, 250, kSombra, false);
    Pintar(c, kSombra);
    cairo_move_to(c, 236, 205);
    cairo_curve_to(c, 200, 260, 215, 300, 200, 330);
    cairo_line_to(c, 220, 320);
    cairo_fill(c);
}

void Mohan(Lienzo c) {
    Cielo(c, {0.04, 0.06, 0.18}, {0.2, 0.3, 0.45});
    Estrellas(c, 2);
    Luna(c, 110, 100, 36);
    Pintar(c, {0.35, 0.3, 0.25});
    // With y pointing down, the arc from pi to two pi is the upper half of the circle; the fill
    // closes its flat side.
    cairo_arc(c, 256, 380, 70, kPi, 2 * kPi);
    cairo_fill(c);
    Figura(c, 256, 360, 230, {0.25, 0.15, 0.1});
    Pintar(c, {0.85, 0.85, 0.8});
    cairo_move_to(c, 236, 170);
    cairo_curve_to(c, 240, 230, 272, 230, 276, 170);
    cairo_fill(c);
    // Painted last so that the water, from y 370 down, covers the half disc's straight base at
    // 380.
    Olas(c, {0.1, 0.25, 0.45}, 370);
}

void Madremonte(Lienzo c) {
    Cielo(c, {0.08, 0.15, 0.1}, {0.3, 0.45, 0.3});
    Estrellas(c, 3);
    Colinas(c, {0.04, 0.15, 0.07}, 410);
    Figura(c, 256, 430, 300, {0.1, 0.3, 0.12});
    for (int i = 0; i < 26; ++i) {
        const double angulo = i * 0.7;
        // The leaves wind down the figure in nearly three turns: from the first to the last, the
        // distance from the centre line grows from 20 to 82.5 and the base height from 220 to
        // 407.5, while the green turns yellower.
        Hoja(c, 256 + std::cos(angulo) * (20 + i * 2.5), 220 + i * 7.5, 16, angulo, {0.2 + 0.01 * i, 0.5, 0.2});
    }
    Pintar(c, {0.15, 0.35, 0.1});
    cairo_arc(c, 256, 145, 60, kPi, 2 * kPi);
    cairo_fill(c);
}

void Hojarasquin(Lienzo c) {
    Cielo(c, {0.15, 0.18, 0.2}, {0.45, 0.5, 0.45});
    for (int i = 0; i < 6; ++i) Arbol(c, 50 + i * 85.0, 450, 150, {0.2, 0.25, 0.22});
    Pintar(c, {0.35, 0.22, 0.1});
    cairo_rectangle(c, 236, 180, 40, 250);
    cairo_fill(c);
    cairo_set_line_width(c, 8);
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(c, 256, 220 + i * 30);
        // Even branches go left and odd ones right, each rising 70 pixels: the first runs from
        // (256, 220) to (146, 150).
        cairo_line_to(c, 256 + (i % 2 ? 110 : -110), 150 + i * 30);
    }
    cairo_stroke(c);
    for (int i = 0; i < 60; ++i) {
        const double angulo = i * 2.399963;  // the golden angle spreads the leaves evenly
        // Growing with the square root keeps the leaves equally dense from the middle outwards.
        // The last radius is about 92, stretched below to 120 across and 147 down.
        const double radio = 12 * std::sqrt(static_cast<double>(i));
        Hoja(c, 256 + std::cos(angulo) * radio * 1.3, 250 + std::sin(angulo) * radio * 1.6, 13, angulo,
             {0.5 + (i % 3) * 0.1, 0.38, 0.1});
    }
    Colinas(c, {0.2, 0.15, 0.08}, 430);
}

void Llorona(Lienzo c) {
    Cielo(c, {0.02, 0.02, 0.08}, {0.15, 0.15, 0.3});
    Estrellas(c, 5);
    Luna(c, 380, 90, 30);
    // The water goes before the veil, whose almost transparent hem then lets it show through
    // between y 390 and 400.
    Olas(c, {0.05, 0.1, 0.25}, 390);
    // The gradient spans the same heights as the outline below, 140 to 400, so the veil is nearly
    // solid at the top and faint at the hem.
    cairo_pattern_t* velo = cairo_pattern_create_linear(0, 140, 0, 400);
    cairo_pattern_add_color_stop_rgba(velo, 0, 1, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(velo, 1, 0.8, 0.85, 1, 0.15);
    cairo_set_source(c, velo);
    cairo_move_to(c, 256, 140);
    cairo_curve_to(c, 330, 180, 340, 330, 360, 400);
    cairo_line_to(c, 152, 400);
    cairo_curve_to(c, 172, 330, 182, 180, 256, 140);
    cairo_fill(c);
    cairo_pattern_destroy(velo);
    Pintar(c, kSombra);
    cairo_arc(c, 256, 160, 22, 0, 2 * kPi);
    cairo_fill(c);
}

void Sombreron(Lienzo c) {
    Cielo(c, {0.05, 0.02, 0.02}, {0.35, 0.15, 0.1});
    Estrellas(c, 6);
    Colinas(c, {0.1, 0.05, 0.03}, 420);
    Pintar(c, kSombra);
    // The horse: body, neck and head, legs and tail.
    cairo_save(c);
    cairo_translate(c, 240, 330);
    cairo_scale(c, 110, 42);
    cairo_arc(c, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(c);
    cairo_fill(c);
    cairo_move_to(c, 320, 320);
    cairo_line_to(c, 380, 240);
    cairo_line_to(c, 400, 255);
    cairo_line_to(c, 350, 345);
    cairo_close_path(c);
    cairo_fill(c);
    cairo_save(c);
    cairo_translate(c, 405, 250);
    cairo_rotate(c, 0.5);
    cairo_scale(c, 32, 14);
    cairo_arc(c, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(c);
    cairo_fill(c);
    for (double x : {160.0, 190.0, 290.0, 315.0}) cairo_rectangle(c, x, 350, 12, 85);
    cairo_fill(c);
    cairo_set_line_width(c, 10);
    cairo_move_to(c, 132, 320);
    cairo_curve_to(c, 110, 340, 115, 380, 105, 400);
    cairo_stroke(c);
    // The rider and the hat that hides his face.
    Figura(c, 240, 320, 150, kSombra);
    cairo_save(c);
    // The brim covers y 166 to 210, which takes in the whole head that Figura drew, from about 172
    // to 198.
    cairo_translate(c, 240, 188);
    cairo_scale(c, 105, 22);
    cairo_arc(c, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(c);
    cairo_fill(c);
    cairo_arc(c, 240, 180, 40, kPi, 2 * kPi);
    cairo_fill(c);
}

void Tunda(Lienzo c) {
    Cielo(c, {0.03, 0.1, 0.1}, {0.1, 0.35, 0.3});
    Estrellas(c, 7);
    Olas(c, {0.05, 0.2, 0.2}, 400);
    Pintar(c, {0.1, 0.08, 0.05});
    cairo_set_line_width(c, 6);
    for (int i = 0; i < 8; ++i) {
        const double x = 40 + i * 62.0;
        cairo_move_to(c, x, 300);
        cairo_curve_to(c, x - 20, 360, x + 20, 380, x - 10, 420);
        cairo_move_to(c, x, 300);
        cairo_line_to(c, x + 8, 180);
    }
    cairo_stroke(c);
    Figura(c, 256, 400, 220, {0.12, 0.06, 0.05});
    // Piernas draws its legs in one colour, so it supplies one here and the other is stroked
    // separately in a lighter brown.
    Piernas(c, 256, 420, 220, {0.12, 0.06, 0.05}, false);
    Pintar(c, {0.5, 0.35, 0.2});
    cairo_set_line_width(c, 4);
    cairo_move_to(c, 272, 360);
    cairo_line_to(c, 282, 420);
    cairo_stroke(c);
}

void Poira(Lienzo c) {
    Cielo(c, {0.1, 0.05, 0.02}, {0.4, 0.25, 0.1});
    Pintar(c, {0.15, 0.08, 0.04});
    cairo_arc(c, 256, 330, 170, kPi, 2 * kPi);
    cairo_fill(c);
    Olas(c, {0.2, 0.3, 0.35}, 380);
    Figura(c, 256, 370, 140, {0.08, 0.04, 0.02});
    Piernas(c, 256, 380, 140, {0.08, 0.04, 0.02}, true);
    // The head's top is near y 232, so this small flame sits on it; drawn earlier, it would be
    // covered by the head.
    Llama(c, 256, 234, 7);
    Pintar(c, {1, 0.85, 0.1});
    for (int i = 0; i < 9; ++i) {
        // The coloured discs run from x 180 to 340 in steps of 20, at heights 372, 368 and 364 in
        // turn, so the row looks uneven.
        cairo_arc(c, 180 + i * 20.0, 372 - (i % 3) * 4, 5, 0, 2 * kPi);
        cairo_fill(c);
    }
}

void Candileja(Lienzo c) {
    Cielo(c, {0.02, 0.02, 0.05}, {0.15, 0.1, 0.15});
    Estrellas(c, 9);
    Colinas(c, {0.05, 0.08, 0.04}, 380);
    // The large flame's centre is about 108 pixels from each small one, more than their radii of
    // 60 and 40 together, so the glows don't mix.
    Llama(c, 256, 250, 60);
    Llama(c, 160, 300, 40);
    Llama(c, 352, 300, 40);
}

void Silbon(Lienzo c) {
    Cielo(c, {0.03, 0.04, 0.1}, {0.25, 0.2, 0.3});
    Estrellas(c, 10);
    Luna(c, 90, 90, 30);
    Colinas(c, {0.06, 0.08, 0.05}, 410);
    // Tall and thin: the common figure narrowed around its centre line.
    cairo_save(c);
    // Moving the centre line to 0, halving x and moving back maps x 356 to 306 and leaves 256 in
    // place. Strokes made before the restore are narrowed too.
    cairo_translate(c, 256, 0);
    cairo_scale(c, 0.5, 1);
    cairo_translate(c, -256, 0);
    Figura(c, 256, 410, 340, kSombra);
    Piernas(c, 256, 432, 340, kSombra, true);
    cairo_restore(c);
    Pintar(c, {0.3, 0.25, 0.2});
    cairo_arc(c, 305, 200, 34, 0, 2 * kPi);
    cairo_fill(c);
    Pintar(c, {0.9, 0.9, 1});
    // The notes are text and need the font, so they come last: returning here leaves out nothing
    // else of the scene.
    if (!FuenteEtiquetas::Comun().Usar(c)) return;
    cairo_set_font_size(c, 34);
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(c, 330 + i * 38.0, 130 - i * 18.0);
        cairo_show_text(c, "\u266A");
    }
}

void CuraSinCabeza(Lienzo c) {
    Cielo(c, {0.02, 0.02, 0.04}, {0.2, 0.18, 0.25});
    Estrellas(c, 11);
    Pintar(c, {0.12, 0.1, 0.14});
    cairo_rectangle(c, 40, 200, 120, 230);
    cairo_rectangle(c, 80, 120, 40, 80);
    cairo_fill(c);
    // The two bars of the cross overlap, and cairo's default winding rule still fills the shared
    // part because both run the same way round.
    cairo_rectangle(c, 96, 92, 8, 34);
    cairo_rectangle(c, 86, 100, 28, 8);
    cairo_fill(c);
    Colinas(c, {0.06, 0.05, 0.07}, 430);
    Figura(c, 300, 430, 270, {0.02, 0.02, 0.02}, false);
    Pintar(c, {1, 1, 1});
    // The neck is at about y 209, so this white strip from 205 to 213 marks the collar where the
    // head is left out.
    cairo_rectangle(c, 290, 205, 20, 8);
    cairo_fill(c);
}

void Bruja(Lienzo c) {
    Cielo(c, {0.1, 0.02, 0.15}, {0.35, 0.15, 0.3});
    Estrellas(c, 12);
    // The large moon is the bright backdrop for the dark shapes that follow, so it must be painted
    // before them.
    Luna(c, 256, 200, 110);
    Pintar(c, kSombra);
    cairo_set_line_width(c, 7);
    cairo_move_to(c, 150, 250);
    cairo_line_to(c, 370, 200);
    cairo_stroke(c);
    cairo_move_to(c, 360, 202);
    cairo_line_to(c, 410, 170);
    cairo_line_to(c, 420, 215);
    cairo_close_path(c);
    cairo_fill(c);
    Figura(c, 250, 240, 120, kSombra);
    // Uses the colour Figura left set. The hat spans y 120 to 160 and covers the head, which lies
    // between about 122 and 142.
    cairo_move_to(c, 250, 120);
    cairo_line_to(c, 228, 160);
    cairo_line_to(c, 272, 160);
    cairo_close_path(c);
    cairo_fill(c);
    Colinas(c, {0.08, 0.03, 0.1}, 430);
}

void Icono(Lienzo c) {
    // Coordinates here suit a canvas of 128, not kLado. No background is painted, so the corners
    // outside the disc stay transparent.
    Pintar(c, {0, 77.0 / 255, 0});
    cairo_arc(c, 64, 64, 62, 0, 2 * kPi);
    cairo_fill(c);
    Pintar(c, {1, 1, 1});
    cairo_arc(c, 64, 48, 20, 0, 2 * kPi);
    cairo_fill(c);
    cairo_arc(c, 64, 110, 38, kPi, 2 * kPi);
    cairo_fill(c);
}

void Guardar(const std::filesystem::path& archivo, int lado, const std::function<void(Lienzo)>& dibujo) {
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> superficie(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, lado, lado), &cairo_surface_destroy);
    // Declared after the surface and so destroyed before it; both are released even if drawing
    // throws.
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> lienzo(cairo_create(superficie.get()), &cairo_destroy);
    dibujo(lienzo.get());
    cairo_surface_flush(superficie.get());
    // A name of its own: instances that share the folder may draw the same picture at once, and
    // each must rename only a file it wrote whole.
    const auto temporal = archivo.parent_path() /
                          ("." + archivo.filename().string() + "." + std::to_string(randombytes_random()) + ".tmp");
    if (cairo_surface_write_to_png(superficie.get(), temporal.c_str()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("No se pudo dibujar " + archivo.string());
    }
    // The temporary file is in the same folder, so the rename replaces the target in one step and
    // readers see a whole picture or none. If two instances finish together, the later one wins.
    std::filesystem::rename(temporal, archivo);
}

}  // namespace

void IlustradorDemo::DibujarTodo(const std::filesystem::path& carpeta) {
    static const std::map<std::string, void (*)(Lienzo)> escenas = {
        {"Patasola.png", Patasola},   {"Mohan.png", Mohan},       {"Madremonte.png", Madremonte},
        {"Hojarasquin.png", Hojarasquin}, {"Llorona.png", Llorona}, {"Sombreron.png", Sombreron},
        {"Tunda.png", Tunda},         {"Poira.png", Poira},       {"Candileja.png", Candileja},
        {"Silbon.png", Silbon},       {"CuraSinCabeza.png", CuraSinCabeza}, {"Bruja.png", Bruja},
    };
    std::filesystem::create_directories(carpeta);
    for (const PersonajeDemo& personaje : PersonajesDemo::Todos()) {
        const auto archivo = carpeta / personaje.imagen;
        // Existing files are kept, so a changed scene shows up once its old picture has been
        // removed.
        if (std::filesystem::exists(archivo)) continue;
        // `at` throws for an image name with no entry in the map, so a new character needs its
        // scene added above.
        const auto escena = escenas.at(personaje.imagen);
        Guardar(archivo, kLado, [&](Lienzo c) {
            escena(c);
            // Comes after the scene so that the band and the name lie over whatever reaches the
            // bottom.
            Rotulo(c, personaje.nombre);
        });
    }
    if (!std::filesystem::exists(carpeta / "Icono.png")) Guardar(carpeta / "Icono.png", 128, Icono);
}

}  // namespace servicio
