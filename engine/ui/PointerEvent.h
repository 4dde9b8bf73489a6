#pragma once

#include "engine/ui/Vector2.h"

namespace engine {

// A touch as the controls see it, in screen pixels (y from the bottom edge).
struct PointerEvent {
    Vector2 position;
    // Where the touch went down.
    Vector2 pressPosition;
    // Movement since the previous event of this touch.
    Vector2 delta;
};

} // namespace engine
