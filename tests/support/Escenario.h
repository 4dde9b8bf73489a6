#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/ScreenScaler.h"
#include "engine/ui/UiSystem.h"

// An engine on a manual clock with the UI's frame steps, on a plain 1080 x 1920 screen, and a
// screen canvas for the components under test.
class Escenario : public ::testing::Test {
protected:
    Escenario() : motor(CrearReloj()) { engine::Screen::Use(engine::DeviceProfile::Plain1080x1920()); }
    ~Escenario() override { engine::Screen::Use(engine::DeviceProfile::Plain1080x1920()); }

    void Paso(double segundos = 1.0 / 60) {
        reloj->Advance(segundos);
        motor.Frame();
    }

    // A root canvas that takes touches: scaled against 1080 x 1920 with match 0.5, or at a
    // constant scale of 1 when `escalado` is false.
    static engine::LayoutRect& Lienzo(const std::string& nombre, bool escalado = true) {
        engine::Object& raiz = engine::Object::Create(nombre);
        auto& rt = raiz.AddComponent<engine::LayoutRect>();
        raiz.AddComponent<engine::Canvas>();
        auto& escala = raiz.AddComponent<engine::ScreenScaler>();
        if (escalado) {
            escala.SetUiScaleMode(engine::ScreenScaler::ScaleMode::ScaleWithScreenSize);
            escala.SetReferenceResolution({1080, 1920});
            escala.SetMatchWidthOrHeight(0.5f);
        }
        raiz.AddComponent<engine::Raycaster>();
        return rt;
    }
    static engine::LayoutRect& Hijo(const std::string& nombre, engine::LayoutRect& padre) {
        return engine::LayoutRect::CreateChild(nombre, padre);
    }

    engine::ManualClock* reloj = nullptr;
    engine::Engine motor;
    engine::UiSystem& ui = engine::UiSystem::Of(motor);

private:
    std::unique_ptr<engine::Clock> CrearReloj() {
        auto r = std::make_unique<engine::ManualClock>();
        reloj = r.get();
        return r;
    }
};
