#pragma once

#include <algorithm>

#include "engine/ui/Rect.h"
#include "engine/ui/Vector2.h"

namespace engine {

// A layout rectangle placed in the world: its rect in its own local space (origin at its
// pivot) and the mapping from that space to the world (screen pixels, y up). The toolkit has no
// rotation, so the mapping is a scale and an offset per axis.
struct RectFrame {
    Rect rect;
    Vector2 scale{1, 1};
    // World position of the local origin, the pivot.
    Vector2 origin;

    Vector2 ToWorld(Vector2 local) const { return origin + scale * local; }
    Vector2 ToLocal(Vector2 world) const { return (world - origin) / scale; }
    Vector2 VectorToWorld(Vector2 local) const { return scale * local; }

    // The world rectangle, with min below and left of max even under a negative scale.
    Rect WorldRect() const {
        const Vector2 a = ToWorld(rect.min);
        const Vector2 b = ToWorld(rect.Max());
        return Rect::FromMinMax({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)});
    }
};

} // namespace engine
