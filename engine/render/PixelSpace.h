#pragma once

#include "engine/render/PixelRect.h"
#include "engine/ui/Rect.h"

namespace engine {

// The surface's pixels seen from the world (y up, one unit a pixel): which pixels a world
// rectangle touches and which it covers whole.
class PixelSpace {
public:
    PixelSpace(int width, int height) : width_(width), height_(height) {}

    PixelRect Screen() const { return {0, 0, width_, height_}; }
    // Every pixel `rect` touches, cut to the screen.
    PixelRect Touched(const Rect& rect) const;
    // The pixels `rect` covers entirely, cut to the screen.
    PixelRect Covered(const Rect& rect) const;
    // Whether the painter's rectangle for `rect` covers every pixel of `pixels` entirely.
    bool CoversWhole(const Rect& rect, const PixelRect& pixels) const;

private:
    int width_;
    int height_;
};

} // namespace engine
