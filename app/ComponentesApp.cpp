/*
 * Gathers the registration of everything a scene file can place into a single call: the toolkit's
 * widgets first, then the app's own components, then the AR types and the component that uses the
 * scan. Each component describes its own name and fields in its static Registrar, so this code
 * knows only which classes exist, not what they contain.
 */
#include "app/ComponentesApp.h"

#include "engine/ar/ArTypes.h"
#include "app/accounts/EditarUsuario.h"
#include "app/accounts/Guardar.h"
#include "app/accounts/LoginManager.h"
#include "app/accounts/RecuperarContrasena.h"
#include "app/accounts/VerificarCorreo.h"
#include "app/admin/Eliminar.h"
#include "app/admin/Modificar.h"
#include "app/admin/PestanasAdministrador.h"
#include "app/admin/SubirPersonaje.h"
#include "app/admin/VistaUsuarios.h"
#include "app/ar/EscaneoRegistro.h"
#include "app/catalogue/Buscar.h"
#include "app/layout/BajoEncabezado.h"
#include "app/layout/SafeAreaHeader.h"
#include "app/navigation/CambiarEscena.h"
#include "app/navigation/CampoSiguiente.h"
#include "app/navigation/CargarEscena.h"
#include "app/navigation/CerrarPanel.h"
#include "app/navigation/escanear.h"
#include "app/navigation/Salir.h"
#include "app/navigation/TeclaAtras.h"
#include "app/settings/ControladorMusica.h"
#include "app/settings/ControlBrillo.h"
#include "engine/ui/UiTypes.h"

// A new component needs both its include above and a line here, because none of the calls below
// finds a class by itself. For a class that describes itself elsewhere, such as Guardar, a new
// field needs no change here.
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
    Guardar::Registrar();
    RecuperarContrasena::Registrar();
    EditarUsuario::Registrar();
    CambiarEscena::Registrar();
    escanear::Registrar();
    Salir::Registrar();
    CargarEscena::Registrar();
    TeclaAtras::Registrar();
    CampoSiguiente::Registrar();
    LoginManager::Registrar();
    VerificarCorreo::Registrar();
    SafeAreaHeader::Registrar();
    BajoEncabezado::Registrar();
    ControlBrillo::Registrar();
    ControladorMusica::Registrar();
    engine::RegisterArTypes();
    EscaneoRegistro::Registrar();
}
