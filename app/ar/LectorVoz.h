#pragma once

#include <atomic>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/java/JavaObject.h"

// Reads Spanish text aloud through Android's text-to-speech service, over the engine's Java
// bridge. One reader for the whole run, on a persistent object "LectorVoz", created on first use.
// It cleans the text, cuts it into pieces of at most about 3000 characters and keeps `hablando`
// while speech is under way. A speech engine that fails to start, fails to take a Spanish voice
// or has none is told to the user once and leaves the reader without a voice; any other error of
// the Java bridge is logged and ends the reading, never the app.
class LectorVoz : public engine::Component {
public:
    enum class Estado : int32_t { Iniciando = 0, Listo = 1, SinVoz = 2 };

    static constexpr int32_t kSinRespuesta = std::numeric_limits<int32_t>::min();
    static constexpr const char* kAvisoSinVoz =
        "Tu celular no tiene la voz en español activada. Puedes instalarla en Ajustes > Accesibilidad > Texto a voz.";

    // The reader, created (and its speech engine started) when there is none.
    static LectorVoz& Obtener();
    // Starts the speech engine ahead of the first reading.
    static void Preparar();
    // Replaces what waits by the pieces of `texto` and speaks them as soon as the engine allows.
    // A reader without a voice stays idle.
    static void Leer(std::string_view texto);
    // Stops speech and forgets what waits; creates no reader.
    static void Detener();
    static bool Hablando();
    static bool Disponible();

    // Rich-text tags out, runs of spaces and tabs collapsed, trimmed.
    static std::string Limpiar(std::string_view texto);
    // Paragraphs at blank lines; a paragraph longer than 3000 UTF-16 units packed from its
    // sentences into pieces.
    static std::vector<std::string> Partir(std::string_view texto);

    Estado EstadoActual() const { return estado; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    friend class AlIniciar;

    bool PonerEspanol();
    // The engine's isSpeaking; false when the question fails.
    bool SigueHablando();
    void HablarPendiente();
    void EntrarSinVoz();

    // A Ref: the reader's object may be destroyed (the app closing, a test ending).
    static inline engine::Ref<LectorVoz> instancia;

    Estado estado = Estado::Iniciando;
    bool hablando = false;
    float graciaHasta = 0;
    std::vector<std::string> pendiente;
    // Written by onInit on the speech engine's thread, read here every frame.
    std::atomic<int32_t> resultadoInicio{kSinRespuesta};
    // Declared after resultadoInicio, so the proxy is closed before the field goes.
    engine::JavaObject alIniciar;
    engine::JavaObject tts;
};
