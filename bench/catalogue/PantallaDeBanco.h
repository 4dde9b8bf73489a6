#pragma once

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/net/ScopedTransport.h"
#include "engine/net/ScriptedTransport.h"
#include "engine/render/Renderer.h"
#include "engine/settings/Settings.h"
#include "engine/ui/UiSystem.h"

// A scene file of the app on an engine with the UI, a 1080 x 1920 renderer and the scripted
// transport, as the program runs it: each frame is the engine's frame and its drawing.
class PantallaDeBanco {
public:
    PantallaDeBanco();
    ~PantallaDeBanco();

    void Abrir(const std::string& escena);
    // One frame, drawing included; whether anything was drawn.
    bool Cuadro();
    // The whole frame drawn again, changed or not.
    void Dibujar() { pintor.DrawNow(); }
    engine::Object& Buscar(const std::string& camino) const;
    engine::ScriptedTransport& Transporte() { return *transporte; }
    engine::UiSystem& Ui() { return ui; }
    engine::Renderer& Pintor() { return pintor; }

private:
    std::unique_ptr<engine::Settings> anteriores;
    engine::ScopedTransport<engine::ScriptedTransport> transporte;
    engine::Engine motor;
    engine::FrameHook sondeo;
    engine::UiSystem& ui = engine::UiSystem::Of(motor);
    engine::Renderer pintor;
};
