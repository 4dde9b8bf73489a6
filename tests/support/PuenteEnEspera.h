#pragma once

#include <gtest/gtest.h>

#include "engine/core/ScopedInstall.h"
#include "engine/java/JavaBridge.h"
#include "engine/java/ScriptedJavaBridge.h"

// The scripted bridge, installed for as long as it lives: its speech engine never finishes
// starting, so the reader's `Hablando` tells exactly whether a reading was asked for and not
// stopped since. A test holds it (as a member or a base) ahead of its engine, so the reader,
// destroyed with the engine, still finds it; by then no Java handle may be left.
class PuenteEnEspera {
public:
    PuenteEnEspera() { puente_->Answer("stop", int32_t{0}); }
    ~PuenteEnEspera() { EXPECT_EQ(puente_->LiveHandles(), 0) << "quedaron referencias Java sin liberar"; }
    PuenteEnEspera(const PuenteEnEspera&) = delete;
    PuenteEnEspera& operator=(const PuenteEnEspera&) = delete;

private:
    engine::ScopedInstall<engine::JavaBridge, engine::ScriptedJavaBridge> puente_;
};
