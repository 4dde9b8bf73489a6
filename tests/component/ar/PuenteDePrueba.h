#pragma once

#include <chrono>
#include <memory>

#include <gtest/gtest.h>

#include "engine/audio/SilentAudioOutput.h"
#include "engine/core/ScopedInstall.h"
#include "engine/java/JavaBridge.h"
#include "engine/speech/DesktopJavaBridge.h"

// The desktop bridge, installed for as long as it lives, with a speech engine that never
// finishes starting: the reader's `Hablando` then tells exactly whether a reading was asked for
// and not stopped since. A test holds it (as a member or a base) ahead of its engine, so the
// reader, destroyed with the engine, still finds it; by then no Java handle may be left.
class PuenteDePrueba {
public:
    PuenteDePrueba() {
        engine::DesktopSpeechOptions voz;
        voz.startup = std::chrono::hours(1);
        auto propio = std::make_unique<engine::DesktopJavaBridge>(voz);
        puente_ = propio.get();
        anterior_ = engine::JavaBridge::Install(std::move(propio));
    }
    ~PuenteDePrueba() {
        EXPECT_EQ(puente_->LiveHandles(), 0) << "quedaron referencias Java sin liberar";
        engine::JavaBridge::Install(std::move(anterior_));
    }
    PuenteDePrueba(const PuenteDePrueba&) = delete;
    PuenteDePrueba& operator=(const PuenteDePrueba&) = delete;

private:
    // The desktop's speech engine plays through the audio output.
    engine::ScopedInstall<engine::AudioOutput, engine::SilentAudioOutput> salida_;
    engine::DesktopJavaBridge* puente_ = nullptr;
    std::unique_ptr<engine::JavaBridge> anterior_;
};
