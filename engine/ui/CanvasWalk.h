#pragma once

#include <functional>
#include <optional>

#include "engine/ui/Rect.h"
#include "engine/ui/RectFrame.h"

namespace engine {

class Canvas;
class Graphic;

// Goes through the graphics of a root canvas in drawing order: each object's own graphics, then
// its children in sibling order, depth first, so what comes later lies on top. Inactive objects,
// disabled graphics and objects about to be destroyed are left out. `clip` is what the rect
// masks above a graphic leave of the screen (none: no mask).
class CanvasWalk {
public:
    using Visit = std::function<void(Graphic& graphic, const RectFrame& frame, const std::optional<Rect>& clip)>;
    static void Graphics(Canvas& canvas, const Visit& visit);
};

} // namespace engine
