#pragma once

#include <algorithm>

#include "engine/ui/Vector2.h"

namespace engine {

// An axis-aligned rectangle: its lower-left corner and its size.
struct Rect {
    Vector2 min;
    Vector2 size;

    static Rect FromMinMax(Vector2 lo, Vector2 hi) { return {lo, hi - lo}; }

    Vector2 Max() const { return min + size; }
    float Width() const { return size.x; }
    float Height() const { return size.y; }
    Vector2 Center() const { return min + size * 0.5f; }
    bool IsEmpty() const { return size.x <= 0 || size.y <= 0; }
    // Edges included, so a point on the border of two touching rectangles hits both.
    bool Contains(Vector2 p) const {
        return !IsEmpty() && p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    bool Overlaps(const Rect& o) const {
        return !IsEmpty() && !o.IsEmpty() && min.x < o.Max().x && o.min.x < Max().x && min.y < o.Max().y &&
               o.min.y < Max().y;
    }
    // Empty (zero size) when they do not overlap.
    Rect Intersect(const Rect& o) const {
        const Vector2 lo{std::max(min.x, o.min.x), std::max(min.y, o.min.y)};
        const Vector2 hi{std::min(Max().x, o.Max().x), std::min(Max().y, o.Max().y)};
        return FromMinMax(lo, {std::max(lo.x, hi.x), std::max(lo.y, hi.y)});
    }
    Rect Offset(Vector2 by) const { return {min + by, size}; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace engine
