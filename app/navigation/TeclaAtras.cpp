#include "app/navigation/TeclaAtras.h"

#include <climits>

#include "app/dialogs/Aviso.h"
#include "app/dialogs/TerminosCondiciones.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiInput.h"

using namespace engine;

namespace {

// The key is heard once for the whole program, so one press is decided in one place and can
// never reach two controls (pressing the first may uncover the second).
const Weakable& Oyente() {
    static const Weakable oyente;
    return oyente;
}

} // namespace

void TeclaAtras::Registrar() {
    ComponentRegistry::Register<TeclaAtras>("TeclaAtras");
    // Heard from the start, so the key closes a notice also on a screen without a back control.
    static const int suscripcion = UiInput::BackKey().AddListener(Oyente(), &TeclaAtras::Atender);
    (void)suscripcion;
}

void TeclaAtras::Atender() {
    if (!Engine::HasCurrent()) return;
    // The dialogs stand above every screen, the notice above the terms: the key closes the top one.
    if (Aviso::Abierto()) {
        Aviso::Cerrar();
        return;
    }
    if (TerminosCondiciones::Abierto()) {
        TerminosCondiciones::Cerrar();
        return;
    }
    TeclaAtras* elegida = nullptr;
    for (TeclaAtras* tecla : Engine::Current().FindObjectsOfType<TeclaAtras>(Inactive::Exclude))
        if (tecla->IsActiveAndEnabled() && tecla->Presionable() && (!elegida || tecla->Orden() >= elegida->Orden()))
            elegida = tecla;
    if (elegida) elegida->GetObject().GetComponent<Button>()->OnClick().Invoke();
}

int TeclaAtras::Orden() const {
    const Canvas* lienzo = Canvas::RootOf(GetObject());
    return lienzo ? lienzo->SortingOrder() : INT_MIN;
}

bool TeclaAtras::Presionable() const {
    const Button* boton = GetObject().GetComponent<Button>();
    return boton && boton->IsInteractable();
}
