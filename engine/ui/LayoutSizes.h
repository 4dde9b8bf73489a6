#pragma once

#include <algorithm>

namespace engine {

// What an element asks of a layout along one axis: at least `min`, ideally `preferred`, and a
// share of the space left over in proportion to `flexible` (0: none).
struct LayoutSizes {
    float min = 0;
    float preferred = 0;
    float flexible = 0;

    static LayoutSizes Max(const LayoutSizes& a, const LayoutSizes& b) {
        return {std::max(a.min, b.min), std::max(a.preferred, b.preferred), std::max(a.flexible, b.flexible)};
    }
    friend bool operator==(const LayoutSizes&, const LayoutSizes&) = default;
};

} // namespace engine
