#pragma once

#include <algorithm>
#include <cstdint>

namespace engine {

// A rectangle of whole surface pixels, rows top first: columns [x0, x1), rows [y0, y1).
struct PixelRect {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    bool IsEmpty() const { return x1 <= x0 || y1 <= y0; }
    int64_t Area() const { return IsEmpty() ? 0 : static_cast<int64_t>(x1 - x0) * (y1 - y0); }
    // Empty when they do not overlap.
    PixelRect Intersect(const PixelRect& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    bool Overlaps(const PixelRect& o) const { return !Intersect(o).IsEmpty(); }
    // The smallest rectangle holding both.
    PixelRect Hull(const PixelRect& o) const {
        if (IsEmpty()) return o;
        if (o.IsEmpty()) return *this;
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    PixelRect Offset(int dx, int dy) const { return {x0 + dx, y0 + dy, x1 + dx, y1 + dy}; }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

} // namespace engine
