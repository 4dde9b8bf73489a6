/*
 * Drives the app's client against a loopback service by stepping the engine by hand. The
 * constructor installs settings kept in memory, hooks web polling into the engine, registers the
 * scenes and points the app at the service; the destructor points it back to the local server and
 * reinstalls the earlier settings. Requests go through Correr, which hosts a task in the scene and
 * calls Paso until it ends. Enviar and Imagen build on Correr, and IniciarSesion on Enviar.
 */
#include "Protocolo.h"

#include <chrono>
#include <optional>
#include <thread>

#include "app/api/Rutas.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/net/WebForm.h"
#include "engine/net/WebPolling.h"
#include "engine/text/Unicode.h"

using namespace std::chrono_literals;

namespace {

// Long enough for a sanitized build; a transfer that takes longer is a failure, not a wait.
constexpr auto kLimitePorTarea = 10s;

engine::Task Esperar(engine::WebRequest& w) { co_await w.Send(); }

}  // namespace

Protocolo::Protocolo() : motor(CrearReloj()) {
    anteriores = engine::Settings::Install(std::make_unique<engine::MemorySettings>());
    sondeo = engine::WebPolling::Attach(motor);
    // The builders are empty, so a scene load changes the active scene without building its
    // screen.
    for (const char* escena :
         {ApiTelvarion::EscenaInicioSesion, ApiTelvarion::EscenaMenu, ApiTelvarion::EscenaAdministrador})
        motor.RegisterScene(escena, [](engine::Engine&) {});
    motor.LoadSceneNow(ApiTelvarion::EscenaInicioSesion);
    EXPECT_TRUE(ApiTelvarion::ConfigurarServidor(servicio.Origen()));
}

Protocolo::~Protocolo() {
    ApiTelvarion::ConfigurarServidor(ApiTelvarion::ServidorLocal);
    engine::Settings::Install(std::move(anteriores));
}

// The engine owns the clock, while `reloj` keeps a bare pointer for Paso to advance. This runs
// inside the initializer of `motor`, so `reloj` must stay declared before it: declared later, its
// `nullptr` initializer would wipe the pointer set here.
std::unique_ptr<engine::Clock> Protocolo::CrearReloj() {
    auto propio = std::make_unique<engine::ManualClock>();
    reloj = propio.get();
    return propio;
}

void Protocolo::Paso() {
    reloj->Advance(1.0 / 60);
    motor.Frame();
}

void Protocolo::Correr(engine::Task tarea) {
    engine::Object& anfitrion = engine::Object::Create("anfitrion");
    // A scene load at the end of a frame takes the host with it.
    const engine::Ref<engine::Component> componente = &anfitrion.AddComponent<engine::Component>();
    componente->StartTask(std::move(tarea));
    const auto fin = std::chrono::steady_clock::now() + kLimitePorTarea;
    // The limit is real time, while each Paso moves the engine's clock by 1/60 s however long the
    // sleep took.
    while (componente && componente->RunningTaskCount() > 0 && std::chrono::steady_clock::now() < fin) {
        Paso();
        std::this_thread::sleep_for(1ms);
    }
    const bool terminada = !componente || componente->RunningTaskCount() == 0;
    // Destroyed on every path, so a task cut short never outlives what it awaits.
    if (componente) engine::Object::Destroy(componente->GetObject());
    motor.FlushDestroys();
    EXPECT_TRUE(terminada) << "la tarea no terminó a tiempo";
}

std::string Protocolo::Enviar(std::unique_ptr<engine::WebRequest> w) {
    std::optional<std::string> cuerpo;
    Correr(ApiTelvarion::Enviar(std::move(w), [&](const std::string& texto) {
        EXPECT_FALSE(cuerpo.has_value()) << "el callback corrió dos veces";
        cuerpo = texto;
    }));
    EXPECT_TRUE(cuerpo.has_value()) << "Enviar terminó sin llamar al callback";
    return cuerpo.value_or("");
}

RespuestaSesion Protocolo::IniciarSesion(std::string_view emailTecleado, const std::string& contrasena) {
    const std::string email = engine::Unicode::Trim(emailTecleado);
    engine::WebForm form;
    form.Add(Rutas::Campos::Email, email).Add(Rutas::Campos::Contrasena, contrasena);
    const auto r = Pedir<RespuestaSesion>(ApiTelvarion::Post(Rutas::Login, form));
    if (r.Ok()) {
        ApiTelvarion::GuardarSesion(r, email);
        ApiTelvarion::IrSegunRol(r.rol);
        Paso();
    }
    return r;
}

std::shared_ptr<const engine::Texture> Protocolo::Imagen(std::string_view archivo) {
    std::string escapado = engine::WebForm::Escape(archivo);
    // '+' stands for a space only in form data, so a path needs %20: "a b.png" goes from "a+b.png"
    // to "a%20b.png".
    for (auto mas = escapado.find('+'); mas != std::string::npos; mas = escapado.find('+', mas))
        escapado.replace(mas, 1, "%20");
    auto w = engine::WebRequest::GetPicture(ApiTelvarion::UrlImagenes() + escapado);
    Correr(Esperar(*w));
    return w->Result() == engine::WebResult::Success ? w->Picture() : nullptr;
}
