#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <memory>
#include <thread>

#include "engine/audio/SilentAudioOutput.h"
#include "engine/core/ScopedInstall.h"
#include "engine/java/JavaError.h"
#include "engine/java/JavaObject.h"
#include "engine/speech/DesktopJavaBridge.h"

inline constexpr const char* kListener = "android.speech.tts.TextToSpeech$OnInitListener";

// Installs a desktop bridge for the test and shows, when it ends, that no handle was left.
class PuenteDePrueba : public ::testing::Test {
protected:
    void Usar(engine::DesktopSpeechOptions opciones, std::chrono::milliseconds arranque = std::chrono::milliseconds(10)) {
        if (puente) {
            EXPECT_EQ(puente->LiveHandles(), 0);
        }
        opciones.startup = arranque;
        auto nuevo = std::make_unique<engine::DesktopJavaBridge>(std::move(opciones));
        puente = nuevo.get();
        engine::JavaBridge::Install(std::move(nuevo));
    }
    void SetUp() override { Usar({}); }
    void TearDown() override {
        EXPECT_EQ(puente->LiveHandles(), 0);
        engine::JavaBridge::Install(nullptr);
    }

    engine::DesktopJavaBridge* puente = nullptr;

private:
    // The desktop's speech engine plays through the audio output.
    engine::ScopedInstall<engine::AudioOutput, engine::SilentAudioOutput> salida_;
};

// Options built field by field.
inline engine::DesktopSpeechOptions Voces(engine::DesktopSpeechOptions::Voices voces) {
    engine::DesktopSpeechOptions o;
    o.voices = voces;
    return o;
}
inline engine::DesktopSpeechOptions Fallando(std::string nombre) {
    engine::DesktopSpeechOptions o;
    o.failing = std::move(nombre);
    return o;
}
inline engine::DesktopSpeechOptions FallaElArranque() {
    engine::DesktopSpeechOptions o;
    o.failStartup = true;
    return o;
}
inline engine::DesktopSpeechOptions Archivos(std::filesystem::path carpeta, bool pausado = false) {
    engine::DesktopSpeechOptions o;
    o.output = engine::DesktopSpeechOptions::Output::Files;
    o.folder = std::move(carpeta);
    o.paced = pausado;
    return o;
}

// Waits, in real time, until `listo` holds; false after ten seconds.
template <class F>
inline bool Esperar(F&& listo) {
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(30);  // paced speech lasts as long as its audio
    while (!listo()) {
        if (std::chrono::steady_clock::now() > limite) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

