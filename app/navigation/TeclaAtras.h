#pragma once

#include "engine/core/Component.h"

// Put on a screen's or a panel's back control (a button): the platform's back key (Escape on
// the desktop) presses it. Of the back controls that can be pressed, the one on the canvas
// drawn highest takes the key, so a panel's own way back wins over its screen's; while the
// notice is open, the key closes the notice and nothing else.
class TeclaAtras : public engine::Component {
public:
    // Puts the type in the component table and starts listening to the back key.
    static void Registrar();

private:
    static void Atender();
    // The sorting order of the root canvas it stands on, or none when it is off every canvas.
    int Orden() const;
    // Whether its button can be pressed now.
    bool Presionable() const;
};
