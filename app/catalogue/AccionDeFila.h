#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Weakable.h"
#include "engine/ui/Button.h"

// The one action that a list row's button has now: a reused row is bound to another item, and
// its button must then act on that item only. Lives on the button's object.
class AccionDeFila : public engine::Component {
public:
    void Asignar(engine::Button& boton, const engine::Weakable& owner, std::function<void()> accion);

private:
    int escucha = 0;  // the listener added last, 0 for none
};
