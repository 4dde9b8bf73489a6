#pragma once

#include <chrono>
#include <memory>

#include <gtest/gtest.h>

#include "engine/speech/DesktopJavaBridge.h"
#include "engine/speech/JavaBridge.h"

// The desktop bridge, installed for as long as it lives, with a speech engine that never
// finishes starting: the reader's `Hablando` then tells exactly whether a reading was asked for
// and not stopped since. A test holds it (as a member or a base) ahead of its engine, so the
// reader, destroyed with the engine, still finds it; by then no Java handle may be left.
class PuenteEnEspera {
public:
    PuenteEnEspera() {
        engine::DesktopSpeechOptions voz;
        voz.startup = std::chrono::hours(1);
        auto propio = std::make_unique<engine::DesktopJavaBridge>(voz);
        puente_ = propio.get();
        anterior_ = engine::JavaBridge::Install(std::move(propio));
    }
    ~PuenteEnEspera() {
        EXPECT_EQ(puente_->LiveHandles(), 0) << "quedaron referencias Java sin liberar";
        engine::JavaBridge::Install(std::move(anterior_));
    }
    PuenteEnEspera(const PuenteEnEspera&) = delete;
    PuenteEnEspera& operator=(const PuenteEnEspera&) = delete;

private:
    engine::DesktopJavaBridge* puente_ = nullptr;
    std::unique_ptr<engine::JavaBridge> anterior_;
};
