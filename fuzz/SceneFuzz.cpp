// A scene file from bytes, into a fresh engine with every component type of the app, then one
// frame so the loaded components start and lay out. Requests go to a transport that never
// answers and settings to memory, so nothing leaves the process.
#include "FuzzSupport.h"
#include "SilentLog.h"
#include "app/ComponentesApp.h"
#include "app/font/Tipografia.h"
#include "engine/ar/SimulatedCamera.h"
#include "engine/audio/SilentAudioOutput.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneAsset.h"
#include "engine/net/ScriptedTransport.h"
#include "engine/net/WebPolling.h"
#include "engine/net/WebTransport.h"
#include "engine/platform/Screen.h"
#include "engine/settings/MemorySettings.h"
#include "engine/settings/Settings.h"
#include "engine/speech/DesktopJavaBridge.h"
#include "engine/ui/UiAssets.h"
#include "engine/ui/UiSystem.h"

namespace {

void SetUpOnce() {
    static const bool ready = [] {
        fuzz::SilenceLog();
        ComponentesApp::Registrar();
        engine::UiAssets::SetFolder(TELVARION_ASSETS_DIR);
        Tipografia::Instalar();
        engine::Screen::Use(engine::DeviceProfile::Plain1080x1920());
        (void)engine::Settings::Install(std::make_unique<engine::MemorySettings>());
        (void)engine::WebTransport::Install(std::make_unique<engine::ScriptedTransport>());
        // A scene may film, play sounds or read aloud: the desktop's doubles of each.
        (void)engine::Camera::Install(std::make_unique<engine::SimulatedCamera>());
        (void)engine::AudioOutput::Install(std::make_shared<engine::SilentAudioOutput>());
        (void)engine::JavaBridge::Install(std::make_unique<engine::DesktopJavaBridge>());
        return true;
    }();
    (void)ready;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetUpOnce();
    engine::Engine engine(std::make_unique<engine::ManualClock>());
    engine::UiSystem::Of(engine);  // the UI's frame steps
    auto polling = engine::WebPolling::Attach(engine);
    if (engine::SceneAsset::LoadText(fuzz::Bytes(data, size), "fuzz.json")) engine.Frame();
    return 0;
}
