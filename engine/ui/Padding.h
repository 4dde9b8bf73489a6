#pragma once

namespace engine {

// Inner margins of a layout group, in layout units.
struct Padding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;

    static constexpr Padding All(float margin) { return {margin, margin, margin, margin}; }
    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
    friend bool operator==(const Padding&, const Padding&) = default;
};

} // namespace engine
