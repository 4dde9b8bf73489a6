/*
 * Shows a panel and leaves its hiding to a timed task.
 */
#include "app/admin/PanelResultado.h"

#include "engine/core/Scheduler.h"

void PanelResultado::Mostrar(engine::Component& dueno, const engine::Ref<engine::Object>& panel) {
    if (!panel) return;
    panel->SetActive(true);
    dueno.StartTask(Cerrar(panel));
}

// Held by value, since the coroutine outlives the caller's reference.
engine::Task PanelResultado::Cerrar(engine::Ref<engine::Object> panel) {
    co_await engine::WaitSeconds(Segundos);
    if (panel) panel->SetActive(false);
}
