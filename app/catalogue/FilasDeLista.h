#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Weakable.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"

// What every list screen does before it shows its items as rows of a template: checks that the
// scene gave it the template and a container that is a list view, and clears what the container
// showed besides the rows (an old progress line, what the scene put there).
class FilasDeLista {
public:
    FilasDeLista() = delete;

    // The container's list view, its other children on their way out (they go at the end of the
    // step, as every destruction does), when both are set; nullptr, with an error naming `lista`
    // in the log, when either is missing or the container is not a list view.
    static engine::ListView* Preparar(const engine::Ref<engine::Object>& plantilla,
                                      const engine::Ref<engine::Object>& contenedor, std::string_view lista);

    // Makes `accion` the one thing a click on `boton` does for `owner`, in place of what an
    // earlier bind of the same row gave it (the button's own scene calls stay).
    static void Accion(engine::Button& boton, const engine::Weakable& owner, std::function<void()> accion);
};
