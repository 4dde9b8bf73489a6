/*
 * Finds the touched graphic by going through the canvases from the front and, within each, letting
 * the walk's last match win. The first canvas with a match ends the search.
 */
#include "engine/ui/UiRaycast.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Raycaster.h"

namespace engine {

Graphic* UiRaycast::TopmostAt(Vector2 screenPoint) {
    const std::vector<Canvas*> canvases = Canvas::RootCanvasesInDrawOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas& canvas = **it;
        auto* raycaster = canvas.GetObject().GetComponent<Raycaster>();
        // A canvas without an enabled raycaster is passed over, so touches reach the canvases
        // behind it.
        if (!raycaster || !raycaster->Enabled()) continue;
        Graphic* hit = nullptr;
        // The walk follows draw order, so each later match replaces the one it covers.
        CanvasWalk::Graphics(canvas, [&](Graphic& graphic, const RectFrame& frame, const std::optional<Rect>& clip) {
            if (!graphic.RaycastTarget()) return;
            if (clip && !clip->Contains(screenPoint)) return;
            if (frame.WorldRect().Contains(screenPoint)) hit = &graphic;
        });
        if (hit) return hit;
    }
    return nullptr;
}

} // namespace engine
