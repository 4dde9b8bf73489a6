#pragma once

#include <span>
#include <string_view>

#include "engine/java/JavaProxyHandler.h"

class LectorVoz;

// The speech engine's init listener, a proxy of android.speech.tts.TextToSpeech$OnInitListener.
// Its onInit arrives on a thread of the Android side and only stores the status into its
// reader's resultadoInicio. The bridge closes the proxy before the reader goes, so a late
// onInit reaches nothing.
class AlIniciar : public engine::JavaProxyHandler {
public:
    explicit AlIniciar(LectorVoz& lector) : lector(lector) {}

    void Invoke(std::string_view metodo, std::span<const engine::JavaValue> argumentos) override;

private:
    LectorVoz& lector;
};
