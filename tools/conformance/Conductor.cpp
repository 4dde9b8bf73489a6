#include "tools/conformance/Conductor.h"

#include <chrono>
#include <optional>
#include <thread>

#include "app/api/ApiTelvarion.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/WebPolling.h"
#include "engine/settings/MemorySettings.h"

using namespace std::chrono_literals;

namespace {

// Past the app's own 20-second limit, so the app's time-out always comes first.
constexpr auto kLimitePorTarea = 25s;

engine::Task Esperar(engine::WebRequest& w) { co_await w.Send(); }

bool ConToken(const engine::WebTransfer& t) {
    for (const auto& [nombre, valor] : t.headers)
        if (nombre == "Authorization" && valor.starts_with("Bearer ")) return true;
    return false;
}

void Anotar(TransporteObservado& transporte, Intercambio& i) {
    const auto visto = transporte.TomarUltimo();
    if (!visto) return;
    i.metodo = visto->enviado.method;
    i.url = visto->enviado.url;
    i.form = visto->enviado.form;
    i.conToken = ConToken(visto->enviado);
    i.codigoHttp = visto->recibido.status;
    i.errorTransporte = visto->recibido.error;
    i.cuerpo = visto->recibido.body;
}

}  // namespace

Conductor::Conductor() {
    ajustesAnteriores_ = engine::Settings::Install(std::make_unique<engine::MemorySettings>());
    auto transporte = std::make_unique<TransporteObservado>(std::make_unique<engine::CurlTransport>());
    transporte_ = transporte.get();
    transporteAnterior_ = engine::WebTransport::Install(std::move(transporte));
    sondeo_ = engine::WebPolling::Attach(motor_);
    for (const char* escena :
         {ApiTelvarion::EscenaInicioSesion, ApiTelvarion::EscenaMenu, ApiTelvarion::EscenaAdministrador})
        motor_.RegisterScene(escena, [](engine::Engine&) {});
    motor_.LoadSceneNow(ApiTelvarion::EscenaInicioSesion);
}

Conductor::~Conductor() {
    engine::WebTransport::Install(std::move(transporteAnterior_));
    engine::Settings::Install(std::move(ajustesAnteriores_));
}

bool Conductor::Correr(engine::Task tarea) {
    engine::Object& anfitrion = engine::Object::Create("anfitrion");
    // A scene load at the end of a frame (SesionVencida) takes the host with it.
    const engine::Ref<engine::Component> componente = &anfitrion.AddComponent<engine::Component>();
    componente->StartTask(std::move(tarea));
    const auto fin = std::chrono::steady_clock::now() + kLimitePorTarea;
    while (componente && componente->RunningTaskCount() > 0 && std::chrono::steady_clock::now() < fin) {
        motor_.Frame();
        std::this_thread::sleep_for(200us);
    }
    const bool terminada = !componente || componente->RunningTaskCount() == 0;
    // Destroyed on every path, so a task cut short never outlives what it awaits.
    if (componente) engine::Object::Destroy(componente->GetObject());
    motor_.FlushDestroys();
    return terminada;
}

Intercambio Conductor::Enviar(std::unique_ptr<engine::WebRequest> w) {
    std::optional<std::string> texto;
    Intercambio i = Tarea(ApiTelvarion::Enviar(std::move(w), [&texto](const std::string& t) { texto = t; }));
    i.terminado = texto.has_value();
    i.texto = texto.value_or("");
    return i;
}

Intercambio Conductor::Tarea(engine::Task tarea) {
    Intercambio i;
    const bool habiaSesion = ApiTelvarion::HaySesion();
    const auto inicio = std::chrono::steady_clock::now();
    i.terminado = Correr(std::move(tarea));
    i.milisegundos = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
    Anotar(*transporte_, i);
    i.texto = i.cuerpo;
    i.sesionBorrada = habiaSesion && !ApiTelvarion::HaySesion();
    return i;
}

bool Conductor::Imagen(const std::string& url, Intercambio& i) {
    auto w = engine::WebRequest::GetPicture(url);
    const auto inicio = std::chrono::steady_clock::now();
    i.terminado = Correr(Esperar(*w));
    i.milisegundos = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
    Anotar(*transporte_, i);
    return i.terminado && w->Result() == engine::WebResult::Success && w->Picture() != nullptr;
}
