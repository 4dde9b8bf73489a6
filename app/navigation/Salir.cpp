/*
 * Runs the session-closing task on this component when its registered operation is called.
 */
#include "app/navigation/Salir.h"

#include "app/api/ApiTelvarion.h"
#include "engine/core/ComponentRegistry.h"

void Salir::Registrar() {
    engine::ComponentRegistry::Register<Salir>("Salir").Operation("IrAEscena", &Salir::IrAEscena);
}

void Salir::IrAEscena() { StartTask(ApiTelvarion::CerrarSesion()); }
