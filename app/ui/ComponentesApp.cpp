#include "app/ui/ComponentesApp.h"

#include "engine/ui/UiTypes.h"

void ComponentesApp::Registrar() {
    engine::RegisterUiTypes();
    // One line per screen or scene component, each registering its own fields.
}
