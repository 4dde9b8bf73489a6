/*
 * Recurses through the canvas's objects, handing each level's frame and clip down to its children,
 * so frames are worked out along the way instead of being looked up again from the root.
 */
#include "engine/ui/CanvasWalk.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/LayoutRect.h"

namespace engine {
namespace {

void WalkObject(Object& object, const RectFrame& parentFrame, const std::optional<Rect>& clip,
                const CanvasWalk::Visit& visit) {
    if (!object.ActiveSelf() || object.IsPendingDestroy()) return;
    auto* rt = object.GetComponent<LayoutRect>();
    // An object without a LayoutRect ends the walk for its whole subtree, as there is no frame to
    // place the children in.
    if (!rt) return;
    const RectFrame frame = rt->FrameIn(parentFrame);
    for (size_t i = 0; i < object.ComponentCount(); ++i)
        if (auto* graphic = dynamic_cast<Graphic*>(&object.ComponentAt(i)); graphic && graphic->Enabled())
            visit(*graphic, frame, clip);
    std::optional<Rect> inner = clip;
    // The mask narrows the clip for children only; graphics on the masking object itself were
    // already visited with the outer clip.
    if (auto* mask = object.GetComponent<RectMask>(); mask && mask->Enabled())
        inner = clip ? clip->Intersect(frame.WorldRect()) : frame.WorldRect();
    for (size_t i = 0; i < object.ChildCount(); ++i) WalkObject(object.Child(i), frame, inner, visit);
}

} // namespace

void CanvasWalk::Graphics(Canvas& canvas, const Visit& visit) {
    Object& object = canvas.GetObject();
    const auto* rt = object.GetComponent<LayoutRect>();
    const LayoutRect* parentRect = rt ? rt->Parent() : nullptr;
    WalkObject(object, parentRect ? parentRect->Frame() : LayoutRect::ScreenFrame(), std::nullopt, visit);
}

} // namespace engine
