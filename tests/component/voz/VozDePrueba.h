#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/ar/LectorVoz.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/platform/Screen.h"
#include "engine/speech/DesktopJavaBridge.h"
#include "engine/ui/UiSystem.h"

// An engine with a manual clock and the desktop's speech stand-in (a fast start-up, speech made
// but written nowhere). When the test ends the engine goes first, and no Java handle may be left.
class VozDePrueba : public ::testing::Test {
protected:
    VozDePrueba() {
        engine::Screen::Use(engine::DeviceProfile::Plain1080x1920());
        Reiniciar({});
    }
    ~VozDePrueba() override {
        ui.reset();
        motor.reset();
        EXPECT_EQ(puente->LiveHandles(), 0) << "quedaron referencias Java sin liberar";
        engine::JavaBridge::Install(nullptr);
    }

    // A new engine over a new stand-in with these options (the previous engine, and the reader
    // with it, go first).
    void Reiniciar(engine::DesktopSpeechOptions opciones,
                   std::chrono::milliseconds arranque = std::chrono::milliseconds(20)) {
        ui.reset();
        motor.reset();
        if (puente) {
            EXPECT_EQ(puente->LiveHandles(), 0);
        }
        opciones.startup = arranque;
        opciones.output = engine::DesktopSpeechOptions::Output::Files;
        auto nuevo = std::make_unique<engine::DesktopJavaBridge>(std::move(opciones));
        puente = nuevo.get();
        engine::JavaBridge::Install(std::move(nuevo));
        auto r = std::make_unique<engine::ManualClock>();
        reloj = r.get();
        motor = std::make_unique<engine::Engine>(std::move(r));
        ui = std::make_unique<engine::UiSystem>();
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

    // The calls logged so far that start with `prefijo`.
    std::vector<std::string> Llamadas(const std::string& prefijo) const {
        std::vector<std::string> elegidas;
        for (const std::string& linea : puente->CallLog())
            if (linea.rfind(prefijo, 0) == 0) elegidas.push_back(linea);
        return elegidas;
    }
    engine::Object* Raiz(const std::string& nombre) const { return motor->FindRoot(nombre); }

    engine::DesktopJavaBridge* puente = nullptr;
    engine::ManualClock* reloj = nullptr;
    std::unique_ptr<engine::Engine> motor;
    std::unique_ptr<engine::UiSystem> ui;
};
