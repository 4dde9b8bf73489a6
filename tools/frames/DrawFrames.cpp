// Draws the app's frame pictures and small icons into a folder (assets/ui). They are white
// on transparent, so an image's colour tints them; the frames are drawn for nine-slice use,
// their corner radius in pixels equal to the radius in layout units they give on screen.
//
//   draw-frames <folder>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include <cairo.h>

namespace {

constexpr double kPi = 3.14159265358979323846;

void RoundedRectangle(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

bool Save(const std::filesystem::path& folder, const std::string& name, int width, int height,
          const std::function<void(cairo_t*)>& draw) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
    draw(cr);
    cairo_destroy(cr);
    const std::string path = (folder / name).string();
    const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!ok) std::fprintf(stderr, "no se pudo escribir %s\n", path.c_str());
    return ok;
}

// A filled rounded square, side 2 * radius + 16, for nine-slice with border = radius.
bool Filled(const std::filesystem::path& folder, const std::string& name, int radius) {
    const int side = 2 * radius + 16;
    return Save(folder, name, side, side, [&](cairo_t* cr) {
        RoundedRectangle(cr, 0, 0, side, side, radius);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_fill(cr);
    });
}

// A white field with a grey line of `line` pixels inside its edge.
bool Outlined(const std::filesystem::path& folder, const std::string& name, int radius, double line) {
    const int side = 2 * radius + 16;
    return Save(folder, name, side, side, [&](cairo_t* cr) {
        RoundedRectangle(cr, 0, 0, side, side, radius);
        cairo_set_source_rgba(cr, 0xC4 / 255.0, 0xC9 / 255.0, 0xC0 / 255.0, 1);
        cairo_fill(cr);
        RoundedRectangle(cr, line, line, side - 2 * line, side - 2 * line, radius - line);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_fill(cr);
    });
}

void Stroke(cairo_t* cr, double width) {
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// A left-pointing chevron for the header's back control.
bool Back(const std::filesystem::path& folder) {
    return Save(folder, "atras.png", 64, 64, [](cairo_t* cr) {
        cairo_move_to(cr, 40, 10);
        cairo_line_to(cr, 18, 32);
        cairo_line_to(cr, 40, 54);
        Stroke(cr, 7);
    });
}

// An open eye, and the same eye struck through, for the password toggles.
bool Eye(const std::filesystem::path& folder, const std::string& name, bool struck) {
    return Save(folder, name, 72, 72, [struck](cairo_t* cr) {
        cairo_move_to(cr, 6, 36);
        cairo_curve_to(cr, 20, 14, 52, 14, 66, 36);
        cairo_curve_to(cr, 52, 58, 20, 58, 6, 36);
        cairo_close_path(cr);
        Stroke(cr, 5);
        cairo_arc(cr, 36, 36, 9, 0, 2 * kPi);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_fill(cr);
        if (!struck) return;
        cairo_move_to(cr, 12, 62);
        cairo_line_to(cr, 60, 10);
        Stroke(cr, 5);
    });
}

// A tick for check boxes.
bool Tick(const std::filesystem::path& folder) {
    return Save(folder, "marca.png", 64, 64, [](cairo_t* cr) {
        cairo_move_to(cr, 14, 33);
        cairo_line_to(cr, 27, 46);
        cairo_line_to(cr, 50, 19);
        Stroke(cr, 7);
    });
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "uso: %s <carpeta>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    const bool ok = Filled(folder, "redondeado-16.png", 16) && Filled(folder, "redondeado-24.png", 24) &&
                    Filled(folder, "redondeado-32.png", 32) && Outlined(folder, "campo-24.png", 24, 3) &&
                    Back(folder) && Eye(folder, "ojo.png", false) && Eye(folder, "ojo-tachado.png", true) &&
                    Tick(folder);
    return ok ? 0 : 1;
}
