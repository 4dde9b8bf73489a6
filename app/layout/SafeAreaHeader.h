#pragma once

#include "engine/core/Component.h"

namespace engine {
class Object;
}

// Keeps a screen's header bar clear of the phone's status bar, notch or camera cut-out: at start
// it hangs the bar from the top edge of its parent, across the parent's full width, and moves
// it down by the unsafe band at the top of the screen. Later changes of the screen do not move
// it again.
// In English, unlike the app's other names: the name is the one the scene files use.
class SafeAreaHeader : public engine::Component {
public:
    // Puts the type in the component table, so scene files can place it.
    static void Registrar();
    // The unsafe band at the top of the screen in the units of the root canvas above `objeto`.
    static float BandaEnUnidades(const engine::Object& objeto);

protected:
    // The component needs a layout rectangle on its object and adds one when there is none.
    void Awake() override;
    void Start() override { AjustarPosicion(); }

private:
    // The band is measured in screen pixels and the bar is placed in canvas units, so the band
    // is divided by the scale of the canvas the header stands on: unconverted, it would hide the
    // header behind the cut-out on screens smaller than the reference and leave a gap on larger
    // ones.
    void AjustarPosicion();
};
