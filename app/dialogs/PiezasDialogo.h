#pragma once

#include <memory>
#include <string>

#include "engine/ui/Alignment.h"
#include "engine/ui/Color.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontStyle.h"

namespace engine {
class Label;
class Object;
class LayoutRect;
} // namespace engine

// The pieces both code-built dialogs are made of, so the notice and the terms look and behave
// alike: a full-screen modal canvas with its darkened backdrop, child objects, stretched
// rectangles and texts in the font of the screen's own buttons.
class PiezasDialogo {
public:
    PiezasDialogo() = delete;

    static constexpr engine::Color verdeOscuro{0, 0.3019608f, 0, 1};  // #004D00
    static constexpr engine::Color blanco{1, 1, 1, 1};
    static constexpr engine::Color negro{0, 0, 0, 1};

    // A root object of the active scene drawn as a screen-space overlay at `orden`, scaled
    // against 1080 x 1920 half by width and half by height, taking touches.
    static engine::LayoutRect& Lienzo(const std::string& nombre, int orden);
    // A Lienzo, and under it
    // "Fondo", stretched over it in translucent black, so nothing behind can be touched.
    static engine::LayoutRect& LienzoModal(const std::string& nombre, int orden);
    // A child object with only a layout rectangle, under `padre`, keeping local values.
    static engine::LayoutRect& Hijo(const std::string& nombre, engine::LayoutRect& padre);
    // Anchored from (0, 0) to (1, 1) with zero offsets: it fills its parent.
    static void Estirar(engine::LayoutRect& rt);
    // The font of the first button in the loaded scenes whose first label has one; otherwise the
    // labels' default font, which may be none.
    static std::shared_ptr<const engine::Font> FuenteDeLosBotones();
    // A child with a label in `fuente` (the label's default when none), wrapping words, never
    // taking touches.
    static engine::Label& Texto(const std::string& nombre, engine::LayoutRect& padre, float tamano,
                                engine::FontStyle estilo, engine::Color color, engine::Alignment alineacion,
                                const std::shared_ptr<const engine::Font>& fuente);
};
