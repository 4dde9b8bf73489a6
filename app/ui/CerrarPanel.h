#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

// The close control of a panel placed by a scene (the catalogue's detail panel, the edit panel of
// the administration scene): a button's click, bound in the scene file to Cerrar, hides `panel`.
class CerrarPanel : public engine::Component {
public:
    engine::Ref<engine::Object> panel;

    static void Registrar();

    void Cerrar();
};
