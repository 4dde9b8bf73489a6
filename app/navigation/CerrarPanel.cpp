/*
 * Deactivates the panel assigned to it; with none assigned, or once it is gone, nothing happens.
 */
#include "app/navigation/CerrarPanel.h"

#include "engine/core/ComponentRegistry.h"

void CerrarPanel::Registrar() {
    engine::ComponentRegistry::Register<CerrarPanel>("CerrarPanel")
        .Field("panel", &CerrarPanel::panel)
        .Operation("Cerrar", &CerrarPanel::Cerrar);
}

void CerrarPanel::Cerrar() {
    if (panel) panel->SetActive(false);
}
