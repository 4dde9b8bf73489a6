#pragma once

#include "engine/core/Component.h"

// Put on a panel that opens over its screen: its way back (a "Cancelar" button bound in the
// scene file, and with TeclaAtras the back key) calls Cerrar, which hides the panel and leaves
// what was typed in it.
class PanelCerrable : public engine::Component {
public:
    static void Registrar();

    void Cerrar();
};
