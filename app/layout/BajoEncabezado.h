#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class LayoutRect;
}

// Keeps a screen's content (its scroll view, say) under the header bar that SafeAreaHeader moves
// down: at start the content's top edge goes to the bar's lower edge, the bar's height plus the
// unsafe band below the top of the screen. Nothing else of its rectangle changes.
class BajoEncabezado : public engine::Component {
public:
    static void Registrar();

    engine::Ref<engine::LayoutRect> encabezado;

protected:
    void Start() override;
};
