#pragma once

#include "engine/core/EnumFieldMax.h"

namespace engine {

// Style flags of a text; combine them with |.
enum class FontStyle : unsigned {
    Normal = 0,
    Bold = 1,
    Italic = 2,
    // Shown in capitals whatever the text's case.
    UpperCase = 4,
};

constexpr FontStyle operator|(FontStyle a, FontStyle b) {
    return static_cast<FontStyle>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr FontStyle operator&(FontStyle a, FontStyle b) {
    return static_cast<FontStyle>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
constexpr bool HasStyle(FontStyle style, FontStyle flag) { return (style & flag) == flag && flag != FontStyle::Normal; }

template <>
inline constexpr std::optional<long long> kEnumFieldMax<FontStyle> = static_cast<long long>(FontStyle::Bold | FontStyle::Italic | FontStyle::UpperCase);

} // namespace engine
