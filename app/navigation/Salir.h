#pragma once

#include "engine/core/Component.h"

// The target of the logout buttons.
class Salir : public engine::Component {
public:
    static void Registrar();

    // Starts ApiTelvarion::CerrarSesion on this component: the "logout" request when a session is
    // stored, then the session deleted and "Inicio sesion" loaded, whatever the answer. The
    // button's scene stays on screen until then.
    void IrAEscena();
};
