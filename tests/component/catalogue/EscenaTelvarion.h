#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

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
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"

// A real scene file of the app on an engine stepped by a manual clock, driven through UiInput,
// with the scripted transport under the real ApiTelvarion::Enviar and an in-memory store. The
// scenes the screens leave for are registered empty.
class EscenaTelvarion : public ::testing::Test {
protected:
    EscenaTelvarion() : motor(Reloj()) {
        engine::Screen::Use(engine::DeviceProfile::Plain1080x1920());
        auto propios = std::make_unique<engine::MemorySettings>();
        ajustes = propios.get();
        anteriores = engine::Settings::Install(std::move(propios));
        engine::RegisterUiTypes();
        motor.SetSceneSource(engine::SceneAsset::Source(std::string(TELVARION_ASSETS_DIR) + "/scenes"));
        for (const char* escena : {ApiTelvarion::EscenaInicioSesion, ApiTelvarion::EscenaMenu, "Vacia"})
            motor.RegisterScene(escena, [](engine::Engine&) {});
    }
    ~EscenaTelvarion() override { engine::Settings::Install(std::move(anteriores)); }

    void Cargar(const std::string& escena) {
        ASSERT_TRUE(motor.LoadSceneNow(escena));
        Paso();
    }
    void Paso(double segundos = 1.0 / 60) {
        reloj->Advance(segundos);
        motor.Frame();
    }
    void Pasos(int cuantos) {
        for (int i = 0; i < cuantos; ++i) Paso();
    }
    // Steps frames until `segundos` of engine time have passed.
    void Esperar(double segundos) {
        for (double t = 0; t < segundos; t += 0.1) Paso(0.1);
    }

    engine::Object& Buscar(const std::string& ruta) const {
        engine::Object* o = motor.Find(ruta);
        if (!o) throw std::runtime_error("no existe " + ruta);
        return *o;
    }
    template <class T>
    T& En(const std::string& ruta) const {
        T* c = Buscar(ruta).GetComponent<T>();
        if (!c) throw std::runtime_error("sin el componente pedido: " + ruta);
        return *c;
    }
    // A tap at the centre of the object's rectangle, handed out on the next frame.
    void Tocar(const engine::Object& objeto) {
        ui.Input().Click(objeto.GetComponent<engine::LayoutRect>()->WorldRect().Center());
        Paso();
    }
    void Tocar(const std::string& ruta) { Tocar(Buscar(ruta)); }
    // Taps the field and types `texto` at the end of what it holds.
    void Escribir(const std::string& ruta, const std::string& texto) {
        Tocar(ruta);
        ui.Input().Type(texto);
        Paso();
    }

    void IniciarSesion(int rol) {
        RespuestaSesion r;
        r.token = "tok-prueba";
        r.rol = rol;
        r.nombre = "Ana";
        ApiTelvarion::GuardarSesion(r, "ana@correo.co");
    }

    // The notice dialog's text while it is open, "" otherwise.
    std::string Aviso() const {
        engine::Object* raiz = motor.FindRoot("Aviso");
        if (!raiz || !raiz->ActiveSelf()) return "";
        return raiz->FindPath("Caja/Contenido/Mensaje")->GetComponent<engine::Label>()->GetText();
    }

    // The requests sent under Api() so far, by route and method ("GET personajes").
    std::vector<std::string> Rutas() const {
        std::vector<std::string> rutas;
        for (const auto& t : transporte->Requests())
            if (t.url.starts_with(ApiTelvarion::Api())) rutas.push_back(t.method + " " + t.url.substr(ApiTelvarion::Api().size()));
        return rutas;
    }

    engine::ManualClock* reloj = nullptr;
    engine::Engine motor;
    engine::UiSystem ui;
    engine::MemorySettings* ajustes = nullptr;
    std::unique_ptr<engine::Settings> anteriores;
    engine::ScopedTransport<engine::ScriptedTransport> transporte;
    engine::FrameHook sondeo = engine::WebPolling::Attach(motor);
    engine::LogCapture registro;

private:
    std::unique_ptr<engine::Clock> Reloj() {
        auto r = std::make_unique<engine::ManualClock>();
        reloj = r.get();
        return r;
    }
};
