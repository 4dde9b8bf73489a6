#pragma once

#include <cstddef>
#include <functional>

#include "engine/core/Object.h"

// The way the lists were shown before rows were reused, kept so a benchmark measures it beside
// the list view in the same run: the container laid out by a vertical group with the scene's
// settings, every row destroyed on each showing and one copy of the template made per item.
class FilasComoHoy {
public:
    // Puts a vertical group with the list view's settings in place of the list view.
    explicit FilasComoHoy(engine::Object& contenedor);

    void Mostrar(const engine::Object& plantilla, size_t cuantos,
                 const std::function<void(engine::Object& fila, size_t i)>& llenar);

private:
    engine::Object& contenedor;
};
