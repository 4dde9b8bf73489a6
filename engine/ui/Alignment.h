#pragma once

#include "engine/core/EnumFieldMax.h"

namespace engine {

// Where content sits inside a box: texts inside their rectangle, children inside a group.
enum class Alignment {
    TopLeft,
    TopCenter,
    TopRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
};

// 0 left, 0.5 centre, 1 right.
inline float HorizontalFraction(Alignment a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
// 0 top, 0.5 middle, 1 bottom: measured downwards, as text and groups fill from the top.
inline float VerticalFractionFromTop(Alignment a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

template <>
inline constexpr std::optional<long long> kEnumFieldMax<Alignment> = static_cast<long long>(Alignment::BottomRight);

} // namespace engine
