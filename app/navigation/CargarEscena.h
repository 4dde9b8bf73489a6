#pragma once

#include <string>

#include "engine/core/Component.h"

// The target of the buttons whose destination is scene content: registration, recovery,
// profile, catalogue, settings, and back. The scene file names the scene in `escena`.
class CargarEscena : public engine::Component {
public:
    static void Registrar();

    std::string escena;

    // Loads `escena` in place of the current scene; a name that is empty or unknown is logged
    // and nothing else happens.
    void IrAEscena();
};
