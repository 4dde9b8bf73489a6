#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/UiInput.h"

namespace engine {

// The UI's part of the frame loop on the current engine: its Input step hands out the queued
// input, its Layout step refits the canvases to the screen and lays out what changed. One per
// engine, made after it (the desktop program's, a test's).
class UiSystem {
public:
    UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    UiInput& Input() { return input_; }

private:
    UiInput input_;
    FrameHook inputHook_;
    FrameHook layoutHook_;
};

} // namespace engine
