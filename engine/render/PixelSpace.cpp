#include "engine/render/PixelSpace.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

int Down(double v) { return static_cast<int>(std::floor(std::clamp(v, -1e9, 1e9))); }
int Up(double v) { return static_cast<int>(std::ceil(std::clamp(v, -1e9, 1e9))); }

} // namespace

PixelRect PixelSpace::Touched(const Rect& rect) const {
    if (rect.IsEmpty()) return {};
    const float h = static_cast<float>(height_);
    const PixelRect touched{Down(rect.min.x), Down(h - rect.Max().y), Up(rect.Max().x), Up(h - rect.min.y)};
    return touched.Intersect(Screen());
}

PixelRect PixelSpace::Covered(const Rect& rect) const {
    if (rect.IsEmpty()) return {};
    const float h = static_cast<float>(height_);
    const PixelRect covered{Up(rect.min.x), Up(h - rect.Max().y), Down(rect.Max().x), Down(h - rect.min.y)};
    return covered.Intersect(Screen());
}

bool PixelSpace::CoversWhole(const Rect& rect, const PixelRect& pixels) const {
    // The same arithmetic as the cairo painter's rectangle: cairo rounds each edge to its fixed
    // point monotonically, so an edge on or beyond a pixel boundary stays there.
    const double left = rect.min.x;
    const double top = static_cast<float>(height_) - rect.Max().y;
    return !rect.IsEmpty() && left <= pixels.x0 && top <= pixels.y0 && left + rect.size.x >= pixels.x1 &&
           top + rect.size.y >= pixels.y1;
}

} // namespace engine
