#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/accounts/EditarUsuario.h"
#include "app/accounts/Guardar.h"
#include "app/accounts/RecuperarContrasena.h"
#include "app/api/ApiTelvarion.h"
#include "app/api/RespuestaSesion.h"
#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Object.h"
#include "engine/core/SceneAsset.h"
#include "engine/net/ScopedTransport.h"
#include "engine/net/ScriptedTransport.h"
#include "engine/net/WebPolling.h"
#include "engine/platform/Screen.h"
#include "engine/settings/MemorySettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/UiAssets.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"

// An account screen on its real scene file, driven through UiInput: taps on the controls'
// rectangles and typing into the focused field, on a manual clock, with the scripted transport
// under the real ApiTelvarion::Enviar and an in-memory store. The scenes the screens lead to are
// empty builders, so a test can tell which one was asked for.
class PantallaCuentas : public ::testing::Test {
protected:
    PantallaCuentas() : motor(Reloj()) {
        engine::Screen::Use(engine::DeviceProfile::Plain1080x1920());
        anteriores = engine::Settings::Install(std::make_unique<engine::MemorySettings>());
        engine::RegisterUiTypes();
        Guardar::Registrar();
        RecuperarContrasena::Registrar();
        EditarUsuario::Registrar();
        engine::UiAssets::SetFolder(TELVARION_ASSETS_DIR);
        motor.SetSceneSource(engine::SceneAsset::Source(TELVARION_ASSETS_DIR "/scenes"));
        for (const char* escena : {ApiTelvarion::EscenaInicioSesion, ApiTelvarion::EscenaMenu,
                                   ApiTelvarion::EscenaAdministrador})
            motor.RegisterScene(escena, [](engine::Engine&) {});
    }
    ~PantallaCuentas() override { engine::Settings::Install(std::move(anteriores)); }

    // Loads the scene file and lets its screen start; a scene that loads with a warning fails.
    void Abrir(const std::string& escena) {
        engine::LogCapture registro;
        ASSERT_TRUE(motor.LoadSceneNow(escena));
        Paso();
        for (const auto& linea : registro.Entries())
            if (linea.level != engine::LogLevel::Log) ADD_FAILURE() << escena << ": " << linea.message;
    }

    void Paso(int cuadros = 1) {
        for (int i = 0; i < cuadros; ++i) {
            reloj->Advance(1.0 / 60);
            motor.Frame();
        }
    }

    engine::Object& Buscar(const std::string& ruta) const {
        engine::Object* o = motor.Find(ruta);
        if (!o) throw std::runtime_error("no existe " + ruta);
        return *o;
    }
    template <class T>
    T& Control(const std::string& ruta) const {
        T* c = Buscar(ruta).GetComponent<T>();
        if (!c) throw std::runtime_error(ruta + " no tiene el control pedido");
        return *c;
    }

    // A tap at the centre of the object's rectangle, handed out on the next frame.
    void Tocar(const std::string& ruta) {
        ui.Input().Click(Buscar(ruta).GetComponent<engine::LayoutRect>()->WorldRect().Center());
        Paso();
    }
    // Taps the field and types into it after what it holds.
    void Escribir(const std::string& ruta, const std::string& texto) {
        Tocar(ruta);
        ui.Input().Type(texto);
        Paso();
    }
    void Borrar(const std::string& ruta) {
        Tocar(ruta);
        for (size_t i = Control<engine::InputField>(ruta).GetText().size(); i > 0; --i) ui.Input().Backspace();
        Paso();
    }

    // The next request whose URL holds `ruta` gets this JSON body with status 200.
    engine::ScriptedReply& Responder(const std::string& ruta, std::string cuerpo) {
        return transporte->Answer(200, std::move(cuerpo)).ForUrl("/api/" + ruta);
    }
    // Steps until no transfer waits for its answer.
    void Esperar() {
        for (int i = 0; i < 20 && transporte->PendingCount() > 0; ++i) Paso();
        Paso();
    }

    std::vector<std::pair<std::string, std::string>> CamposDe(size_t peticion) const {
        return transporte->Requests().at(peticion).form;
    }
    size_t Peticiones() const { return transporte->Requests().size(); }
    std::string UltimaUrl() const { return transporte->LastRequest().url; }

    // The notice's text while it is open, "" otherwise.
    std::string Aviso() const {
        engine::Object* aviso = motor.FindRoot("Aviso");
        if (!aviso || !aviso->ActiveInHierarchy()) return "";
        return Control<engine::Label>("Aviso/Caja/Contenido/Mensaje").GetText();
    }
    void CerrarAviso() { Tocar("Aviso/Caja/Contenido/BotonAceptar"); }

    engine::Color ColorDe(const std::string& ruta) const { return Control<engine::Image>(ruta).GetColor(); }

    void IniciarSesion() {
        RespuestaSesion r;
        r.token = "ficha";
        r.rol = 1;
        r.nombre = "Ana";
        ApiTelvarion::GuardarSesion(r, "ana@correo.co");
    }

    const std::string& Escena() const { return motor.ActiveSceneName(); }

    engine::ManualClock* reloj = nullptr;
    engine::Engine motor;
    engine::UiSystem ui;
    std::unique_ptr<engine::Settings> anteriores;
    engine::ScopedTransport<engine::ScriptedTransport> transporte;
    engine::FrameHook sondeo = engine::WebPolling::Attach(motor);

private:
    std::unique_ptr<engine::Clock> Reloj() {
        auto r = std::make_unique<engine::ManualClock>();
        reloj = r.get();
        return r;
    }
};
