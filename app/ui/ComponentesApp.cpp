#include "app/ui/ComponentesApp.h"

#include "app/admin/Eliminar.h"
#include "app/admin/Modificar.h"
#include "app/admin/PestanasAdministrador.h"
#include "app/admin/SubirPersonaje.h"
#include "app/admin/VistaUsuarios.h"
#include "app/catalogue/Buscar.h"
#include "app/ui/CerrarPanel.h"
#include "engine/ui/UiTypes.h"

void ComponentesApp::Registrar() {
    engine::RegisterUiTypes();
    // One line per screen or scene component, each registering its own fields.
    Buscar::Registrar();
    SubirPersonaje::Registrar();
    Modificar::Registrar();
    Eliminar::Registrar();
    VistaUsuarios::Registrar();
    PestanasAdministrador::Registrar();
    CerrarPanel::Registrar();
}
