/*
 * Installs in-memory settings, then builds the engine on a manual clock, so frames advance only
 * when Abrir or Cuadro runs them.
 */
#include "PantallaDeBanco.h"

#include "app/api/ApiTelvarion.h"
#include "app/ComponentesApp.h"
#include "app/font/Tipografia.h"
#include "engine/core/SceneAsset.h"
#include "engine/net/WebPolling.h"
#include "engine/platform/Screen.h"
#include "engine/settings/MemorySettings.h"
#include "engine/ui/UiAssets.h"

// Members initialise in declaration order: motor must precede sondeo, ui and whatever else
// attaches to it.
PantallaDeBanco::PantallaDeBanco()
    : anteriores(engine::Settings::Install(std::make_unique<engine::MemorySettings>())),
      motor(std::make_unique<engine::ManualClock>()),
      sondeo(engine::WebPolling::Attach(motor)) {
    engine::Screen::Use(engine::DeviceProfile::Plain1080x1920());
    ComponentesApp::Registrar();
    engine::UiAssets::SetFolder(TELVARION_ASSETS_DIR);
    Tipografia::Instalar();
    motor.SetSceneSource(engine::SceneAsset::Source(TELVARION_ASSETS_DIR "/scenes"));
}

PantallaDeBanco::~PantallaDeBanco() { engine::Settings::Install(std::move(anteriores)); }

void PantallaDeBanco::Abrir(const std::string& escena) {
    motor.LoadSceneNow(escena);
    Cuadro();
}

bool PantallaDeBanco::Cuadro() {
    // The count is compared across the frame: 7 then 8 returns true, 7 then 7 false.
    const uint64_t antes = pintor.DrawnFrames();
    motor.Frame();  // the renderer draws in the frame's Render step
    return pintor.DrawnFrames() != antes;
}

// camino must name an existing object, since the result of Find is dereferenced directly.
engine::Object& PantallaDeBanco::Buscar(const std::string& camino) const { return *motor.Find(camino); }
