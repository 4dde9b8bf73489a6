#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"

// The result panels of the administration screens: shown, then hidden 3 seconds later by a task
// of the screen that showed them. Every showing starts its own task, so a panel shown again
// within 3 seconds is hidden when the earlier task ends.
class PanelResultado {
public:
    PanelResultado() = delete;

    static constexpr double Segundos = 3;

    // Does nothing when the scene set no panel.
    static void Mostrar(engine::Component& dueno, const engine::Ref<engine::Object>& panel);
    // Waits the 3 seconds, then hides `panel` if it is still there.
    static engine::Task Cerrar(engine::Ref<engine::Object> panel);
};
