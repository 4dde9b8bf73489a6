#pragma once

#include "engine/core/Engine.h"

namespace engine {

// Connects web transfers to the frame loop: every frame, in its transfer step, the current
// transport advances its transfers and delivers what finished, so awaiting tasks resume in
// that same frame. The program attaches it once; component tests attach it to their engine.
class WebPolling {
public:
    static FrameHook Attach(Engine& engine);
};

} // namespace engine
