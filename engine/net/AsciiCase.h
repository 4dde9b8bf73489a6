#pragma once

#include <algorithm>
#include <cctype>
#include <string_view>

namespace engine {

// Host names and header names compare without regard to ASCII case.
inline bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

} // namespace engine
