#include "app/ui/ComponentesApp.h"

#include "app/accounts/EditarUsuario.h"
#include "app/accounts/Guardar.h"
#include "app/accounts/RecuperarContrasena.h"
#include "engine/ui/UiTypes.h"

void ComponentesApp::Registrar() {
    engine::RegisterUiTypes();
    // One line per screen or scene component, each registering its own fields.
    Guardar::Registrar();
    RecuperarContrasena::Registrar();
    EditarUsuario::Registrar();
}
