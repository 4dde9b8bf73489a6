/*
 * Turns the tracking of an image target into a recorded scan and a narration. Awake subscribes to
 * the target on the same object; when it becomes Tracked, AlCambiarEstado runs two independent
 * paths. RegistrarEscaneo posts the id, and AlResponder then stores a marker or may hand the scan
 * to ColaEscaneos; Narrar gathers the texts with Historia and gives them to ControlVoz. The marker
 * blocks later sends, and the two static fields carry the narration memory from one target to the
 * next.
 */
#include "app/ar/EscaneoRegistro.h"

#include <vector>

#include "app/api/ApiTelvarion.h"
#include "app/api/RespuestaApi.h"
#include "app/api/Rutas.h"
#include "app/ar/ColaEscaneos.h"
#include "app/ar/ControlVoz.h"
#include "app/ar/LectorVoz.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/net/WebForm.h"
#include "engine/settings/Settings.h"
#include "engine/text/Unicode.h"
#include "engine/ui/TextGraphic.h"

std::int64_t EscaneoRegistro::ultimoNarrado = 0;
float EscaneoRegistro::ultimaVez = -999;

void EscaneoRegistro::Registrar() {
    engine::ComponentRegistry::Register<EscaneoRegistro>("EscaneoRegistro").Field("idPersonaje", &EscaneoRegistro::idPersonaje);
}

std::string EscaneoRegistro::ClaveMarca(std::string_view email, int idPersonaje) {
    // ColaEscaneos looks for the same key to drop scans already recorded. With another format the
    // stored markers would not be found and those scans would be sent again.
    return "personaje_" + std::string(email) + "_" + std::to_string(idPersonaje);
}

void EscaneoRegistro::OlvidarNarraciones() {
    ultimoNarrado = 0;
    ultimaVez = -999;
}

void EscaneoRegistro::Awake() {
    observador = GetComponent<engine::ImageTarget>();
    if (!observador) {
        engine::Log::Warning("EscaneoRegistro en \"" + GetObject().Name() +
                             "\": el objeto no es un objetivo de imagen de RA; no registrará escaneos.");
        return;
    }
    suscripcion = observador->StatusChanged().AddListener(
        *this, [this](engine::ImageTarget& comportamiento, engine::TargetStatus estado) {
            AlCambiarEstado(comportamiento, estado);
        });
}

void EscaneoRegistro::OnDestroy() {
    // The listener captures this, so it has to go before the component does; the target may have
    // been destroyed first.
    if (observador) observador->StatusChanged().RemoveListener(suscripcion);
}

void EscaneoRegistro::AlCambiarEstado(engine::ImageTarget&, engine::TargetStatus estado) {
    if (estado != engine::TargetStatus::Tracked) return;
    RegistrarEscaneo();
    Narrar();
}

void EscaneoRegistro::RegistrarEscaneo() {
    if (idPersonaje <= 0 || enviando) return;
    if (ApiTelvarion::Token().empty()) {
        engine::Log::Warning(AvisoSinSesion);
        return;
    }
    std::string email = ApiTelvarion::Email();
    if (engine::Settings::Current().HasKey(ClaveMarca(email, idPersonaje))) return;
    // The account is fixed here, so the reply is filed under it even if the session changes during
    // the wait.
    StartTask(EnviarProgreso(std::move(email)));
}

engine::Task EscaneoRegistro::EnviarProgreso(std::string email) {
    enviando = true;
    engine::WebForm formulario;
    formulario.Add(Rutas::Campos::IdPersonaje, idPersonaje);
    co_await ApiTelvarion::Enviar(ApiTelvarion::Post(Rutas::Progreso, formulario),
                                  [this, &email](const std::string& texto, int codigoHttp) {
                                      AlResponder(email, texto, codigoHttp);
                                  });
    // Cleared after AlResponder has run, so on a success the marker is in place before another
    // scan can pass the guard.
    enviando = false;
}

void EscaneoRegistro::AlResponder(const std::string& email, const std::string& texto, int codigoHttp) const {
    const auto respuesta = ApiTelvarion::Leer<RespuestaApi>(texto);
    // Failures with other codes, such as a 401, are logged and not queued; with no marker stored,
    // the next tracking tries again.
    if (!respuesta.Ok()) {
        engine::Log::Warning("No se pudo registrar el escaneo: " + respuesta.message);
        // No connection or a service error: the queue sends it again by itself.
        if (codigoHttp == 0 || codigoHttp >= 500) ColaEscaneos::Obtener().Encolar(email, idPersonaje);
        return;
    }
    engine::Settings::Current().SetInt(ClaveMarca(email, idPersonaje), 1);
    // Recorded now: a copy the queue kept from an earlier try is not sent again.
    ColaEscaneos::Quitar(email, idPersonaje);
    // Quitar saves just when it removed an entry, so the marker needs this Save.
    engine::Settings::Current().Save();
    engine::Log::Info("Escaneo del personaje " + std::to_string(idPersonaje) + " registrado.");
}

void EscaneoRegistro::Narrar() {
    const std::string texto = Historia();
    if (texto.empty()) return;
    // Asked before Mostrar, which may start the reading and so change Hablando.
    const bool leerYa = LeerYa();
    ControlVoz::Mostrar(texto, leerYa, nullptr);
    // The minute runs from the last start, not the last sighting: read at 100 s and seen again at
    // 130 s without reading, the target is due at 160 s if the voice is silent.
    if (!leerYa) return;
    ultimoNarrado = InstanceId();
    ultimaVez = static_cast<float>(engine::Engine::Current().Time());
}

bool EscaneoRegistro::LeerYa() const {
    // Another target goes ahead even during a reading, which Leer then replaces.
    if (ultimoNarrado != InstanceId()) return true;
    if (LectorVoz::Hablando()) return false;
    return static_cast<float>(engine::Engine::Current().Time()) - ultimaVez >= EsperaEntreNarraciones;
}

// The long texts on the target and under it, hidden ones included, in hierarchy order, with a
// blank line between them: the speech reader reads each as a paragraph of its own.
std::string EscaneoRegistro::Historia() const {
    std::string texto;
    for (const engine::TextGraphic* widget : GetObject().GetComponentsInChildren<engine::TextGraphic>(engine::Inactive::Include)) {
        const std::string recortado = engine::Unicode::Trim(widget->GetText());
        // Trimmed first, so padding doesn't count: 80 units are skipped, 81 are narrated.
        if (engine::Unicode::Utf16Length(recortado) <= LargoMaximoNoNarrado) continue;
        if (!texto.empty()) texto += "\n\n";
        texto += recortado;
    }
    return texto;
}
