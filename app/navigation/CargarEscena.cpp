/*
 * Loads the scene named in its registered `escena` field when its operation is called.
 */
#include "app/navigation/CargarEscena.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

void CargarEscena::Registrar() {
    engine::ComponentRegistry::Register<CargarEscena>("CargarEscena")
        .Field("escena", &CargarEscena::escena)
        .Operation("IrAEscena", &CargarEscena::IrAEscena);
}

void CargarEscena::IrAEscena() {
    // Stopping here lets the warning name the object whose field is blank.
    if (escena.empty()) {
        engine::Log::Warning("CargarEscena en '" + GetObject().Name() + "' no tiene escena asignada.");
        return;
    }
    engine::Engine::Current().LoadScene(escena);
}
