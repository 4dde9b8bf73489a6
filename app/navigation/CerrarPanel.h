#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

// The target of a panel's own way out (the verification panel's "Volver"): hides `panel`.
class CerrarPanel : public engine::Component {
public:
    static void Registrar();

    engine::Ref<engine::Object> panel;

    void Cerrar();
};
