#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ar/ScriptedCamera.h"
#include "engine/audio/SilentAudioOutput.h"
#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Object.h"
#include "engine/core/ScopedInstall.h"
#include "engine/net/ScopedTransport.h"
#include "engine/net/ScriptedTransport.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/render/Renderer.h"
#include "engine/settings/MemorySettings.h"
#include "engine/ui/UiSystem.h"

// The base of every screen's component test: the real scene file (assets/scenes/<name>.json,
// read by SceneAsset with the app's components registered), driven through UiInput as a
// visitor would, on a manual clock, with the scripted transport under the real ApiTelvarion and
// an in-memory settings store, a scripted camera that films nothing and the silent audio output.
// Screens draw in Roboto, with the pictures under assets/.
//
//   Cargar("Inicio sesion");
//   Tocar("Lienzo/Formulario/Correo");  Escribir("ana@correo.co");
//   transporte->Answer(200, R"({"status": "OK", ...})");
//   Tocar("Lienzo/Formulario/BotonEntrar");  Paso(3);
//   EXPECT_EQ(motor.PendingSceneName() / motor.ActiveSceneName(), "Menu Inicio");
//   EXPECT_TRUE(Captura("login", "vacio"));   // compared with tests/references/login/vacio-<perfil>.png
class EscenaDePrueba : public ::testing::Test {
protected:
    EscenaDePrueba();
    ~EscenaDePrueba() override;

    // Loads `escena` (a registered builder, else its file) at once and runs two frames, so the
    // components have started and the layout is done. A scene file that logs any warning or error
    // while it loads fails the test.
    void Cargar(const std::string& escena);
    // Scenes the test stands in for (not built yet, or outside what it tests): empty builders.
    void RegistrarEscenasVacias(const std::vector<std::string>& escenas);

    // One frame of 1/60 s, `cuadros` times; Esperar runs frames until `segundos` have passed.
    void Paso(int cuadros = 1);
    void Esperar(double segundos);

    // A tap at the centre of the object's layout rectangle, handed out on the next frame.
    void Tocar(const std::string& ruta);
    // Keys for the focused field, each handed out on the next frame.
    void Escribir(const std::string& texto);
    void Borrar(int caracteres = 1);
    void Intro();
    // The platform's back key.
    void Atras();
    // Taps `ruta` and types `texto` into it.
    void Rellenar(const std::string& ruta, const std::string& texto);

    engine::Object& Buscar(const std::string& ruta) const;
    template <class T>
    T& Componente(const std::string& ruta) const {
        T* c = Buscar(ruta).GetComponent<T>();
        if (!c) throw std::runtime_error(ruta + " no tiene el componente pedido");
        return *c;
    }
    // Active in the scene: itself and every ancestor.
    bool Visible(const std::string& ruta) const;

    // The notice dialog: whether it is showing, and its message ("" when closed).
    bool AvisoAbierto() const;
    std::string TextoDelAviso() const;

    // The form fields of the last request, as (name, value) pairs in the order they were sent.
    std::vector<std::pair<std::string, std::string>> UltimoFormulario() const;
    // The last request's route under the service's "/api/" ("login", "registro/verificar").
    std::string UltimaRuta() const;

    // Switches the device (before Cargar, or between screenshots: the canvases follow it).
    void UsarPerfil(const engine::DeviceProfile& perfil);
    // The screen as drawn now against its reference tests/references/<carpeta>/<nombre>-<perfil>.png.
    ::testing::AssertionResult Captura(const std::string& carpeta, const std::string& nombre);

    engine::ManualClock* reloj = nullptr;
    // Ahead of the engine: its scene's last hooks still close the camera and stop sounds.
    // A camera that films nothing until the test says otherwise.
    engine::ScopedInstall<engine::Camera, engine::ScriptedCamera> camara{engine::Camera::State::Simulated};
    engine::ScopedInstall<engine::AudioOutput, engine::SilentAudioOutput> salidaSilenciosa;
    engine::Engine motor;
    engine::UiSystem& ui = engine::UiSystem::Of(motor);
    engine::ScopedTransport<engine::ScriptedTransport> transporte;
    engine::MemorySettings* ajustes = nullptr;
    std::unique_ptr<engine::Renderer> renderer;

private:
    std::unique_ptr<engine::Clock> Reloj();

    std::unique_ptr<engine::Settings> ajustesAnteriores_;
    engine::FrameHook sondeo_;
    std::string perfil_;
};
