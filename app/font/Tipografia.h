#pragma once

#include <memory>

#include "engine/ui/Font.h"

// The screens' typeface: Roboto, the phone's own, and DejaVu Sans for whatever it lacks (a
// character outside Roboto, or Roboto not installed at all).
class Tipografia {
public:
    Tipografia() = delete;

    static constexpr const char* familias = "Roboto, DejaVu Sans";

    static std::shared_ptr<const engine::Font> Fuente();
    // Every label and text without a font of its own is drawn in Fuente from now on; the
    // program does this once, before its first scene.
    static void Instalar();
};
