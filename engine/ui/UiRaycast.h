#pragma once

#include "engine/ui/Vector2.h"

namespace engine {

class Graphic;

// Which graphic a touch at a screen point lands on: canvases with a raycaster from the highest
// sorting order down, and inside a canvas from the graphic drawn last down. Only active raycast
// targets count, and only inside every rect mask above them. The first one found takes the touch
// whether or not anything handles it, so a backdrop blocks what lies under it.
class UiRaycast {
public:
    // Nullptr when the point hits nothing.
    static Graphic* TopmostAt(Vector2 screenPoint);
};

} // namespace engine
