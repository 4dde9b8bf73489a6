#pragma once

#include "engine/render/PixelRect.h"

namespace engine {

// Pixels of the last frame moved within the surface: those of `to` come from `to` moved back by
// (dx, dy) pixels, rows top first.
struct PixelShift {
    PixelRect to;
    int dx = 0;
    int dy = 0;

    PixelRect From() const { return to.Offset(-dx, -dy); }
    // Where the pixels of `before` that the shift moves land.
    PixelRect Moved(const PixelRect& before) const { return before.Intersect(From()).Offset(dx, dy); }
};

} // namespace engine
