#include "app/catalogue/FiltroEnPartes.h"

#include "engine/core/Scheduler.h"

void FiltroEnPartes::Filtrar(engine::Component& pantalla, engine::IncrementalFilter filtro, Mostrar mostrar) {
    const uint64_t propio = ++numero;
    if (filtro.Advance(Presupuesto)) {
        mostrar(filtro.Take());
        return;
    }
    pantalla.StartTask(Seguir(std::move(filtro), std::move(mostrar), propio));
}

engine::Task FiltroEnPartes::Seguir(engine::IncrementalFilter filtro, Mostrar mostrar, uint64_t propio) {
    // Owned by the screen's task list, so it never outlives the screen that holds this.
    while (true) {
        co_await engine::NextFrame();
        if (propio != numero) co_return;  // a newer search or list took over
        if (filtro.Advance(Presupuesto)) break;
    }
    mostrar(filtro.Take());
}
