#pragma once

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Task.h"
#include "engine/net/WebRequest.h"
#include "engine/settings/Settings.h"
#include "tools/conformance/Intercambio.h"
#include "tools/conformance/TransporteObservado.h"

// The app's runtime without a screen: an engine stepped frame by frame over the real web
// transport, the session in memory, and the three scenes ApiTelvarion loads registered empty.
// Every request goes through ApiTelvarion::Enviar exactly as a screen sends it.
class Conductor {
public:
    Conductor();
    ~Conductor();
    Conductor(const Conductor&) = delete;
    Conductor& operator=(const Conductor&) = delete;

    Intercambio Enviar(std::unique_ptr<engine::WebRequest> w);
    // Runs one of the app's own tasks (the logout); the request it sent, if any.
    Intercambio Tarea(engine::Task tarea);
    // A picture download as the picture loader makes it; true when a picture was decoded.
    bool Imagen(const std::string& url, Intercambio& intercambio);

private:
    // Runs `tarea` on a host component until it ends or the time-out passes; false on time-out.
    bool Correr(engine::Task tarea);

    engine::Engine motor_;
    std::unique_ptr<engine::Settings> ajustesAnteriores_;
    std::unique_ptr<engine::WebTransport> transporteAnterior_;
    TransporteObservado* transporte_ = nullptr;  // owned by WebTransport while installed
    engine::FrameHook sondeo_;
};
