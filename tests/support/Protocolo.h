#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "app/api/ApiTelvarion.h"
#include "app/api/RespuestaSesion.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Task.h"
#include "engine/core/Texture.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/ScopedTransport.h"
#include "engine/net/WebRequest.h"
#include "engine/settings/MemorySettings.h"
#include "ServicioDePrueba.h"

// The app's own client, over the real web transport and an engine stepped frame by frame,
// talking to a real reference service on a loopback port. Each test drives the calls the
// screens make and reads the answers into the screens' records.
class Protocolo : public ::testing::Test {
protected:
    Protocolo();
    ~Protocolo() override;

    // Runs `tarea` on a component of the loaded scene and steps frames until it has finished.
    void Correr(engine::Task tarea);
    // One frame: carries out a requested scene load.
    void Paso();

    // ApiTelvarion::Enviar to its callback; the body the screen would receive.
    std::string Enviar(std::unique_ptr<engine::WebRequest> w);
    template <class T>
    T Pedir(std::unique_ptr<engine::WebRequest> w) {
        return ApiTelvarion::Leer<T>(Enviar(std::move(w)));
    }

    // What the login screen does: the typed e-mail trimmed, the password as typed; on "OK" the
    // session is stored and the scene of the role loaded.
    RespuestaSesion IniciarSesion(std::string_view emailTecleado, const std::string& contrasena);
    // A picture under ApiTelvarion::UrlImagenes(), addressed the way the picture loader does.
    std::shared_ptr<const engine::Texture> Imagen(std::string_view archivo);

    const std::string& Escena() const { return motor.ActiveSceneName(); }

    prueba::ServicioDePrueba servicio;
    std::unique_ptr<engine::Settings> anteriores;
    engine::ManualClock* reloj = nullptr;
    engine::Engine motor;
    engine::ScopedTransport<engine::CurlTransport> transporte;
    engine::FrameHook sondeo;

private:
    std::unique_ptr<engine::Clock> CrearReloj();
};
