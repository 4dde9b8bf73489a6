#pragma once

namespace engine {

// A rectangle on the screen in pixels, with y measured upwards from the screen's bottom edge.
struct ScreenRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    float Top() const { return y + height; }
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

} // namespace engine
