/*
 * Base class for tests that need time under control: Step advances the clock first, so the frame
 * it then runs sees the new time.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"

// An engine on a manual clock, stepped frame by frame.
class CoreFixture : public ::testing::Test {
protected:
    CoreFixture() : engine(MakeClock()) {}

    void Step(double seconds = 1.0 / 60) {
        clock->Advance(seconds);
        engine.Frame();
    }

    // Owned by the engine. It must stay declared before `engine`: MakeClock sets it while `engine`
    // is built, and a later initialiser would reset it to null.
    engine::ManualClock* clock = nullptr;
    engine::Engine engine;

private:
    std::unique_ptr<engine::Clock> MakeClock() {
        auto c = std::make_unique<engine::ManualClock>();
        clock = c.get();
        return c;
    }
};
