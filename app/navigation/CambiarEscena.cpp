/*
 * Registers an operation, callable by name, that loads the fixed scene given by
 * ApiTelvarion::EscenaMenu.
 */
#include "app/navigation/CambiarEscena.h"

#include "app/api/ApiTelvarion.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"

void CambiarEscena::Registrar() {
    engine::ComponentRegistry::Register<CambiarEscena>("CambiarEscena").Operation("IrAEscena", &CambiarEscena::IrAEscena);
}

void CambiarEscena::IrAEscena() { engine::Engine::Current().LoadScene(ApiTelvarion::EscenaMenu); }
