/*
 * Registers an operation, callable by name, that loads the fixed scene given by EscenaRA.
 */
#include "app/navigation/escanear.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"

void escanear::Registrar() {
    engine::ComponentRegistry::Register<escanear>("escanear").Operation("IrAEscena", &escanear::IrAEscena);
}

void escanear::IrAEscena() { engine::Engine::Current().LoadScene(EscenaRA); }
