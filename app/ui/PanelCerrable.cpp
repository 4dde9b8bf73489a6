/*
 * Lets a scene file bind a button to hiding the component's own object, with no reference to set.
 */
#include "app/ui/PanelCerrable.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"

void PanelCerrable::Registrar() {
    engine::ComponentRegistry::Register<PanelCerrable>("PanelCerrable").Operation("Cerrar", &PanelCerrable::Cerrar);
}

void PanelCerrable::Cerrar() { GetObject().SetActive(false); }
