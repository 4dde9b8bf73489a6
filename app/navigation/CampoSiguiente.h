#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

// Put on an input field: Enter in it moves the keyboard to `siguiente` or, when there is no
// next field (or it cannot take input now), presses `boton`, the screen's main button, if it can
// be pressed.
class CampoSiguiente : public engine::Component {
public:
    static void Registrar();

    engine::Ref<engine::InputField> siguiente;
    engine::Ref<engine::Button> boton;

protected:
    void Start() override;

private:
    void Avanzar();
};
