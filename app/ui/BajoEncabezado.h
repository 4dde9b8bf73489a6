#pragma once

#include "engine/core/Component.h"

// Keeps a part of a screen that lies under its header bar (the scroll view, a search field, the
// tabs) below that bar once SafeAreaHeader has moved the bar down: at start the part moves down
// by the same unsafe band. A part that stretches down the screen keeps its lower edge and gives up
// that much of its top; a part of fixed height moves whole.
class BajoEncabezado : public engine::Component {
public:
    static void Registrar();

protected:
    void Start() override;
};
