#pragma once

#include <cairo.h>

namespace servicio {

// The font of the demo pictures' labels, loaded straight from its file through FreeType, so
// drawing needs no font configuration of the machine (and leaves no global caches behind).
class FuenteEtiquetas {
public:
    static const FuenteEtiquetas& Comun();

    FuenteEtiquetas();
    ~FuenteEtiquetas();
    FuenteEtiquetas(const FuenteEtiquetas&) = delete;
    FuenteEtiquetas& operator=(const FuenteEtiquetas&) = delete;

    // Selects the font on `lienzo`; false when no font file was found, and pictures are then
    // drawn without their labels.
    bool Usar(cairo_t* lienzo) const;

private:
    cairo_font_face_t* cara_ = nullptr;
};

}  // namespace servicio
