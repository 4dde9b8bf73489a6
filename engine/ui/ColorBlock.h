#pragma once

#include "engine/ui/Color.h"

namespace engine {

// The tints a control gives its target graphic in each state, times the multiplier.
struct ColorBlock {
    Color normalColor = Color::White();
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
    float colorMultiplier = 1;

    friend bool operator==(const ColorBlock&, const ColorBlock&) = default;
};

} // namespace engine
