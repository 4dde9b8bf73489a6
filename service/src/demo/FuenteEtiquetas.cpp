/*
 * Loads a bold DejaVu face from the first path that opens and shares it through one lazily built
 * instance. Failure is quiet: the pointer stays null and Usar returns false.
 */
#include "service/src/demo/FuenteEtiquetas.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace servicio {

namespace {

constexpr const char* kArchivos[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                     "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf"};

// The FreeType face lives as long as cairo keeps the font face, which may outlast us in
// cairo's caches; cairo frees it through the user data below.
struct CaraFreeType {
    FT_Library biblioteca;
    FT_Face cara;
    ~CaraFreeType() {
        // The face goes first, because closing the library would destroy it too.
        FT_Done_Face(cara);
        FT_Done_FreeType(biblioteca);
    }
};

}  // namespace

const FuenteEtiquetas& FuenteEtiquetas::Comun() {
    static const FuenteEtiquetas fuente;
    return fuente;
}

FuenteEtiquetas::FuenteEtiquetas() {
    for (const char* archivo : kArchivos) {
        FT_Library biblioteca = nullptr;
        FT_Face cara = nullptr;
        if (FT_Init_FreeType(&biblioteca) != 0) return;
        if (FT_New_Face(biblioteca, archivo, 0, &cara) != 0) {
            // Each attempt opens its own library, so a failed one is released before the next path
            // is tried.
            FT_Done_FreeType(biblioteca);
            continue;
        }
        auto* propia = new CaraFreeType{biblioteca, cara};
        cara_ = cairo_ft_font_face_create_for_ft_face(cara, 0);
        // cairo identifies the data by this key's address, hence static; the deleter runs once the
        // font face's last reference is gone.
        static cairo_user_data_key_t clave;
        cairo_font_face_set_user_data(cara_, &clave, propia,
                                      [](void* datos) { delete static_cast<CaraFreeType*>(datos); });
        return;
    }
}

FuenteEtiquetas::~FuenteEtiquetas() {
    if (cara_) cairo_font_face_destroy(cara_);
}

bool FuenteEtiquetas::Usar(cairo_t* lienzo) const {
    if (!cara_) return false;
    cairo_set_font_face(lienzo, cara_);
    return true;
}

}  // namespace servicio
