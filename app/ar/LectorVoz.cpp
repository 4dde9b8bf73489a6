#include "app/ar/LectorVoz.h"

#include <memory>
#include <string>
#include <utility>

#include "app/ar/AlIniciar.h"
#include "app/dialogs/Aviso.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/java/JavaError.h"
#include "engine/text/Regex.h"
#include "engine/text/Unicode.h"

using engine::JavaObject;

namespace {

constexpr int32_t kExito = 0;
constexpr int32_t kColaVaciar = 0;
constexpr int32_t kColaAgregar = 1;
constexpr float kGracia = 1.5f;
constexpr size_t kLargoPieza = 3000;

float Ahora() { return static_cast<float>(engine::Engine::Current().Time()); }

// Makes calls of the speech engine. A Java error ends here, logged with `que`, and reads as
// false: a speech engine that misbehaves must not end the app.
template <class F>
bool Intentar(std::string_view que, F&& llamadas) {
    try {
        llamadas();
        return true;
    } catch (const engine::JavaError& error) {
        engine::Log::Error(std::string(que) + ": " + error.what());
        return false;
    }
}

} // namespace

LectorVoz& LectorVoz::Obtener() {
    if (LectorVoz* lector = instancia.Get()) return *lector;
    engine::Object& objeto = engine::Object::Create("LectorVoz");
    objeto.MarkPersistent();
    try {
        LectorVoz& lector = objeto.AddComponent<LectorVoz>();
        instancia = lector;
        return lector;
    } catch (...) {
        // A start-up that failed leaves no half-made reader behind; the next use tries again.
        engine::Object::Destroy(objeto);
        throw;
    }
}

void LectorVoz::Preparar() { Obtener(); }

bool LectorVoz::Hablando() { return instancia && instancia->hablando; }

bool LectorVoz::Disponible() { return !instancia || instancia->estado != Estado::SinVoz; }

void LectorVoz::Awake() {
    const bool iniciado = Intentar("No se pudo iniciar el motor de voz", [this] {
        const JavaObject actividad = JavaObject::CurrentActivity();
        alIniciar = JavaObject::Proxy("android.speech.tts.TextToSpeech$OnInitListener", std::make_unique<AlIniciar>(*this));
        tts = JavaObject::New("android.speech.tts.TextToSpeech", {actividad.Handle(), alIniciar.Handle()});
    });
    if (iniciado) return;
    // As a phone without a Spanish voice: the run goes on without speech.
    alIniciar.Reset();
    EntrarSinVoz();
}

void LectorVoz::Update() {
    if (estado == Estado::Iniciando) {
        const int32_t resultado = resultadoInicio.load(std::memory_order_seq_cst);
        if (resultado != kSinRespuesta) {
            if (resultado != kExito || !PonerEspanol()) {
                EntrarSinVoz();
            } else {
                estado = Estado::Listo;
                if (!pendiente.empty()) HablarPendiente();
            }
        }
    }
    if (hablando && estado == Estado::Listo && Ahora() > graciaHasta) hablando = SigueHablando();
}

bool LectorVoz::SigueHablando() {
    bool sigue = false;
    // A failing question counts as the end of speech, so the button offers to listen again.
    Intentar("No se pudo preguntar al motor de voz si habla", [&] { sigue = tts.CallBool("isSpeaking"); });
    return sigue;
}

void LectorVoz::EntrarSinVoz() {
    estado = Estado::SinVoz;
    hablando = false;
    pendiente.clear();
    Aviso::Mostrar(kAvisoSinVoz);
}

bool LectorVoz::PonerEspanol() {
    static constexpr std::pair<const char*, const char*> kLocales[] = {{"es", "CO"}, {"es", "US"}, {"es", "ES"}, {"es", ""}};
    bool puesto = false;
    // A failing choice leaves the reader without a voice, as a phone that has none.
    const bool sinFallo = Intentar("No se pudo elegir la voz en español", [&] {
        for (const auto& [idioma, pais] : kLocales) {
            int32_t resultado = 0;
            {
                const JavaObject locale = JavaObject::New("java.util.Locale", {std::string(idioma), std::string(pais)});
                resultado = tts.CallInt("setLanguage", {locale.Handle()});
            }
            // 0 and above: the language alone, with its country, or with its variant.
            if (resultado >= 0) {
                tts.CallInt("setSpeechRate", {0.95f});
                puesto = true;
                return;
            }
        }
    });
    return sinFallo && puesto;
}

void LectorVoz::Leer(std::string_view texto) {
    LectorVoz& lector = Obtener();
    lector.pendiente.clear();
    // Without a voice nothing would ever speak the pieces: the reader stays idle, so nobody
    // shows a stop label for a reading that cannot happen.
    if (lector.estado == Estado::SinVoz) {
        lector.hablando = false;
        return;
    }
    for (std::string& pieza : Partir(Limpiar(texto))) lector.pendiente.push_back(std::move(pieza));
    lector.hablando = !lector.pendiente.empty();
    lector.graciaHasta = Ahora() + kGracia;
    if (lector.estado == Estado::Listo) lector.HablarPendiente();
}

void LectorVoz::HablarPendiente() {
    const bool enviado = Intentar("No se pudo leer el texto en voz alta", [this] {
        const JavaObject parametros = JavaObject::New("android.os.Bundle");
        for (size_t i = 0; i < pendiente.size(); ++i)
            tts.CallInt("speak", {pendiente[i], i == 0 ? kColaVaciar : kColaAgregar, parametros.Handle(),
                                  "telvarion_" + std::to_string(i)});
    });
    pendiente.clear();
    // Nothing may be speaking after a failure: the button offers to listen again.
    hablando = hablando && enviado;
    graciaHasta = Ahora() + kGracia;
}

void LectorVoz::Detener() {
    LectorVoz* lector = instancia.Get();
    if (!lector) return;
    lector->pendiente.clear();
    lector->hablando = false;
    if (lector->tts) Intentar("No se pudo detener la voz", [lector] { lector->tts.CallInt("stop"); });
}

void LectorVoz::OnDestroy() {
    // Each call on its own: a failing stop must not leave the speech service running. The
    // handles are released all the same.
    if (tts) {
        Intentar("No se pudo cerrar el motor de voz (stop)", [this] { tts.CallInt("stop"); });
        Intentar("No se pudo cerrar el motor de voz (shutdown)", [this] { tts.Call("shutdown"); });
    }
    tts.Reset();
    alIniciar.Reset();
}

std::string LectorVoz::Limpiar(std::string_view texto) {
    if (texto.empty()) return "";
    static const engine::Regex etiquetas("<[^>]+>");
    static const engine::Regex espacios("[ \\t]+");
    return engine::Unicode::Trim(espacios.Replace(etiquetas.Replace(texto, " "), " "));
}

std::vector<std::string> LectorVoz::Partir(std::string_view texto) {
    static const engine::Regex parrafos("\\n\\s*\\n|\\r\\n\\s*\\r\\n");
    static const engine::Regex oraciones("(?<=[\\.\\!\\?…])\\s+");
    std::vector<std::string> piezas;
    for (std::string parrafo : parrafos.Split(texto)) {
        for (char& c : parrafo)
            if (c == '\r' || c == '\n') c = ' ';
        parrafo = engine::Unicode::Trim(parrafo);
        if (parrafo.empty()) continue;
        if (engine::Unicode::Utf16Length(parrafo) <= kLargoPieza) {
            piezas.push_back(std::move(parrafo));
            continue;
        }
        std::string actual;
        size_t largo = 0;
        for (std::string& oracion : oraciones.Split(parrafo)) {
            const size_t largoOracion = engine::Unicode::Utf16Length(oracion);
            // The joining space is left out of the test, so a piece may reach 3001 units.
            if (!actual.empty() && largo + largoOracion > kLargoPieza) {
                piezas.push_back(std::move(actual));
                actual.clear();
                largo = 0;
            }
            if (!actual.empty()) {
                actual += ' ';
                ++largo;
            }
            actual += oracion;
            largo += largoOracion;
        }
        if (!actual.empty()) piezas.push_back(std::move(actual));
    }
    return piezas;
}
