#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/IncrementalFilter.h"
#include "engine/core/Task.h"

// Runs a list screen's search so that no frame waits for it: a filter that finishes within the
// budget shows its result at once; a longer one goes on in slices of one task of the screen,
// one slice a frame, and shows its result when it is complete. A newer search, or a new list,
// drops the one still under way.
class FiltroEnPartes {
public:
    static constexpr std::chrono::milliseconds Presupuesto{2};

    using Mostrar = std::function<void(std::vector<uint32_t>)>;

    // `pantalla` owns the task of a long filter; `mostrar` gets the indices kept.
    void Filtrar(engine::Component& pantalla, engine::IncrementalFilter filtro, Mostrar mostrar);
    // Drops the filter under way, if any (its list is about to change).
    void Cancelar() { ++numero; }

private:
    engine::Task Seguir(engine::IncrementalFilter filtro, Mostrar mostrar, uint64_t propio);

    uint64_t numero = 0;  // the search asked last
};
