#pragma once

#include "engine/core/Component.h"

// The target of the buttons that open the AR scene, where sculptures are scanned.
// Lowercase, unlike every other class: the name is the one the scene files use.
class escanear : public engine::Component {
public:
    static constexpr const char* EscenaRA = "RA";

    static void Registrar();

    // Loads "RA" in place of the current scene.
    void IrAEscena();
};
