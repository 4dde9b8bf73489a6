#include "EscenaDePrueba.h"

#include "Referencias.h"
#include "app/api/ApiTelvarion.h"
#include "app/dialogs/Aviso.h"
#include "app/ComponentesApp.h"
#include "app/font/Tipografia.h"
#include "engine/core/SceneAsset.h"
#include "engine/net/WebPolling.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/UiAssets.h"

using namespace engine;

// Reloj() also sets the reloj pointer, which works because that member is declared, and so
// initialised, before motor.
EscenaDePrueba::EscenaDePrueba() : motor(Reloj()) {
    auto propios = std::make_unique<MemorySettings>();
    // The raw pointer is taken before ownership passes to Settings.
    ajustes = propios.get();
    ajustesAnteriores_ = Settings::Install(std::move(propios));
    sondeo_ = WebPolling::Attach(motor);
    UsarPerfil(DeviceProfile::Plain1080x1920());
    ComponentesApp::Registrar();
    UiAssets::SetFolder(TELVARION_ASSETS_DIR);
    Tipografia::Instalar();
    motor.SetSceneSource(SceneAsset::Source(TELVARION_ASSETS_DIR "/scenes"));
    renderer = std::make_unique<Renderer>();
}

EscenaDePrueba::~EscenaDePrueba() {
    renderer.reset();
    // The in-memory store is handed back here and destroyed, so ajustes must not be used
    // afterwards.
    Settings::Install(std::move(ajustesAnteriores_));
}

std::unique_ptr<Clock> EscenaDePrueba::Reloj() {
    auto r = std::make_unique<ManualClock>();
    reloj = r.get();
    return r;
}

void EscenaDePrueba::Cargar(const std::string& escena) {
    {
        // The inner block ends the capture before the two frames run, so only messages from
        // loading fail the test.
        LogCapture registro;
        ASSERT_TRUE(motor.LoadSceneNow(escena)) << escena;
        for (const LogCapture::Entry& e : registro.Entries())
            if (e.level != LogLevel::Log) ADD_FAILURE() << "al cargar '" << escena << "': " << e.message;
    }
    Paso(2);
}

void EscenaDePrueba::RegistrarEscenasVacias(const std::vector<std::string>& escenas) {
    for (const std::string& escena : escenas) motor.RegisterScene(escena, [](Engine&) {});
}

void EscenaDePrueba::Paso(int cuadros) {
    for (int i = 0; i < cuadros; ++i) {
        reloj->Advance(1.0 / 60);
        motor.Frame();
    }
}

void EscenaDePrueba::Esperar(double segundos) {
    // Measured in engine time, not real time; zero or less runs no frame.
    const double hasta = motor.Time() + segundos;
    while (motor.Time() < hasta) Paso();
}

// The click goes to a position, without checking that the object is visible or uncovered.
void EscenaDePrueba::Tocar(const std::string& ruta) {
    LayoutRect* rt = Buscar(ruta).GetComponent<LayoutRect>();
    if (!rt) throw std::runtime_error(ruta + " no tiene rectángulo");
    ui.Input().Click(rt->WorldRect().Center());
    Paso();
}

void EscenaDePrueba::Escribir(const std::string& texto) {
    ui.Input().Type(texto);
    Paso();
}

void EscenaDePrueba::Borrar(int caracteres) {
    // All the backspaces are queued before a single frame, so deleting ten characters takes as
    // much clock time as deleting one.
    for (int i = 0; i < caracteres; ++i) ui.Input().Backspace();
    Paso();
}

void EscenaDePrueba::Intro() {
    ui.Input().Enter();
    Paso();
}

void EscenaDePrueba::Atras() {
    ui.Input().Back();
    Paso();
}

void EscenaDePrueba::Rellenar(const std::string& ruta, const std::string& texto) {
    // The tap runs its own frame first, so the field can take the focus before the text arrives.
    Tocar(ruta);
    Escribir(texto);
}

Object& EscenaDePrueba::Buscar(const std::string& ruta) const {
    Object* o = motor.Find(ruta);
    if (!o) throw std::runtime_error("no existe " + ruta);
    return *o;
}

bool EscenaDePrueba::Visible(const std::string& ruta) const { return Buscar(ruta).ActiveInHierarchy(); }

bool EscenaDePrueba::AvisoAbierto() const {
    const Object* aviso = motor.FindRoot("Aviso");
    return aviso && aviso->ActiveInHierarchy();
}

std::string EscenaDePrueba::TextoDelAviso() const {
    // Without this check, a notice that was never created would make the lookup below throw.
    if (!AvisoAbierto()) return "";
    return Componente<Label>("Aviso/Caja/Contenido/Mensaje").GetText();
}

std::vector<std::pair<std::string, std::string>> EscenaDePrueba::UltimoFormulario() const {
    return transporte->LastRequest().form;
}

std::string EscenaDePrueba::UltimaRuta() const {
    const std::string& url = transporte->LastRequest().url;
    const std::string api = ApiTelvarion::Api();
    // A URL outside the API comes back whole, so a comparison with a route fails visibly.
    return url.starts_with(api) ? url.substr(api.size()) : url;
}

void EscenaDePrueba::UsarPerfil(const DeviceProfile& perfil) {
    Screen::Use(perfil);
    // Captura adds this name to the reference's, so the screen and the name must change together.
    perfil_ = perfil.name;
}

::testing::AssertionResult EscenaDePrueba::Captura(const std::string& carpeta, const std::string& nombre) {
    Paso();
    return Referencias::Comparar(*renderer, carpeta, nombre + "-" + perfil_);
}
