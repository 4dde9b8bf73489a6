#pragma once

#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

// What every list screen does before it builds its rows from a template: checks that the scene
// gave it the template and the container, and clears the rows shown before.
class FilasDeLista {
public:
    FilasDeLista() = delete;

    // The container, its old rows on their way out (they go at the end of the step, as every
    // destruction does), when both are set; nullptr, with an error naming `lista` in the log,
    // when either is missing.
    static engine::Object* Preparar(const engine::Ref<engine::Object>& plantilla,
                                    const engine::Ref<engine::Object>& contenedor, std::string_view lista);
};
