#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/ar/LectorVoz.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/platform/Screen.h"
#include "engine/speech/DesktopJavaBridge.h"
#ifdef TELVARION_PUENTE_JNI
#include "engine/jni/JniJavaBridge.h"
#endif
#include "engine/ui/UiAssets.h"
#include "engine/ui/UiSystem.h"

// The bridge the tests run over: the desktop's stand-ins, or (the same tests built again) JNI
// over a Java VM with the project's Java stand-ins.
#ifdef TELVARION_PUENTE_JNI
using PuenteDePrueba = engine::JniJavaBridge;
#else
using PuenteDePrueba = engine::DesktopJavaBridge;
#endif

// That bridge, counting the calls of each method, so a test shows how often the reader asks.
class PuenteContado final : public PuenteDePrueba {
public:
    using PuenteDePrueba::PuenteDePrueba;
    int Veces(const std::string& metodo) const {
        auto it = veces_.find(metodo);
        return it == veces_.end() ? 0 : it->second;
    }

protected:
    engine::JavaValue DoCall(engine::JavaHandle object, std::string_view method,
                             std::span<const engine::JavaValue> args) override {
        ++veces_[std::string(method)];
        return PuenteDePrueba::DoCall(object, method, args);
    }

private:
    std::map<std::string, int> veces_;
};

// An engine with a manual clock over a speech stand-in (a fast start-up; on the desktop, speech
// made but written nowhere). When the test ends the engine goes first, and no Java handle (nor,
// over JNI, any stand-in object) may be left.
class VozDePrueba : public ::testing::Test {
protected:
    VozDePrueba() {
        engine::Screen::Use(engine::DeviceProfile::Plain1080x1920());
        engine::UiAssets::SetFolder(TELVARION_ASSETS_DIR);  // the buttons' frame pictures
        Reiniciar({});
    }
    ~VozDePrueba() override {
        ui = nullptr;
        motor.reset();
        EXPECT_EQ(puente->LiveHandles(), 0) << "quedaron referencias Java sin liberar";
#ifdef TELVARION_PUENTE_JNI
        EXPECT_EQ(puente->StandInsAlive(), 0) << "quedaron objetos de Java";
#endif
        engine::JavaBridge::Install(nullptr);
    }

    // A new engine over a new stand-in with these options (the previous engine, and the reader
    // with it, go first).
    void Reiniciar(engine::DesktopSpeechOptions opciones,
                   std::chrono::milliseconds arranque = std::chrono::milliseconds(20)) {
        ui = nullptr;
        motor.reset();
        if (puente) {
            EXPECT_EQ(puente->LiveHandles(), 0);
        }
        opciones.startup = arranque;
        opciones.output = engine::DesktopSpeechOptions::Output::Files;
#ifdef TELVARION_PUENTE_JNI
        auto nuevo = std::make_unique<PuenteContado>(engine::JniJavaBridge::StandInsJar());
        nuevo->ConfigureStandIns(opciones);
#else
        auto nuevo = std::make_unique<PuenteContado>(std::move(opciones));
#endif
        puente = nuevo.get();
        engine::JavaBridge::Install(std::move(nuevo));
        auto r = std::make_unique<engine::ManualClock>();
        reloj = r.get();
        motor = std::make_unique<engine::Engine>(std::move(r));
        ui = &engine::UiSystem::Of(*motor);
        Escenas();
        motor->LoadSceneNow("Vacia");
    }
    virtual void Escenas() {
        motor->RegisterScene("Vacia", [](engine::Engine&) {});
        motor->RegisterScene("Otra", [](engine::Engine&) {});
    }

    void Paso(double segundos = 1.0 / 60) {
        reloj->Advance(segundos);
        motor->Frame();
    }
    // Frames, a few real milliseconds apart, until `listo` holds (false after ten seconds).
    template <class F>
    bool PasoHasta(F&& listo) {
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!listo()) {
            if (std::chrono::steady_clock::now() > limite) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Paso();
        }
        return true;
    }
    bool Iniciado() {
        return PasoHasta([] { return LectorVoz::Obtener().EstadoActual() != LectorVoz::Estado::Iniciando; });
    }

    // The calls logged so far that start with `prefijo`, without the name of the voice that the
    // desktop's stand-in adds.
    std::vector<std::string> Llamadas(const std::string& prefijo) const {
        std::vector<std::string> elegidas;
        for (const std::string& linea : puente->CallLog())
            if (linea.rfind(prefijo, 0) == 0) elegidas.push_back(linea.substr(0, linea.find(" voz ")));
        return elegidas;
    }
    engine::Object* Raiz(const std::string& nombre) const { return motor->FindRoot(nombre); }

    PuenteContado* puente = nullptr;
    engine::ManualClock* reloj = nullptr;
    std::unique_ptr<engine::Engine> motor;
    engine::UiSystem* ui = nullptr;
};
