#pragma once

#include "engine/core/Component.h"

// The target of the buttons that lead to the visitors' main menu.
class CambiarEscena : public engine::Component {
public:
    static void Registrar();

    // Loads "Menu Inicio" in place of the current scene.
    void IrAEscena();
};
