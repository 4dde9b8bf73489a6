/*
 * Sets an object's size along one axis from its minimum or preferred layout size. Changing a mode
 * or switching the component on or off only marks the layout dirty; the size itself is written
 * when Fit is called with a layout pass.
 */
#include "engine/ui/SizeFitter.h"

#include "engine/core/AssignIfDifferent.h"
#include "engine/core/Object.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/LayoutSystem.h"

namespace engine {

void SizeFitter::Awake() { GetObject().GetOrAddComponent<LayoutRect>(); }
void SizeFitter::OnEnable() { LayoutSystem::MarkDirty(GetObject()); }
void SizeFitter::OnDisable() { LayoutSystem::MarkDirty(GetObject()); }

void SizeFitter::SetHorizontalFit(FitMode mode) {
    if (AssignIfDifferent(horizontalFit_, mode)) LayoutSystem::MarkDirty(GetObject());
}

void SizeFitter::SetVerticalFit(FitMode mode) {
    if (AssignIfDifferent(verticalFit_, mode)) LayoutSystem::MarkDirty(GetObject());
}

void SizeFitter::Fit(Axis axis, LayoutPass& pass, const Rect& parentRect) {
    const FitMode mode = axis == Axis::Horizontal ? horizontalFit_ : verticalFit_;
    if (mode == FitMode::Unconstrained) return;
    auto* rt = GetObject().GetComponent<LayoutRect>();
    if (!rt) return;
    const LayoutSizes sizes = pass.Sizes(*rt, axis);
    const float size = mode == FitMode::MinSize ? sizes.min : sizes.preferred;
    const int a = static_cast<int>(axis);
    Vector2 sizeDelta = rt->SizeDelta();
    // The anchors already span part of the parent. With a parent of 400, anchors at 0 and 0.5 and
    // a preferred size of 250, the delta is 250 - 200 = 50.
    sizeDelta[a] = size - parentRect.size[a] * (rt->AnchorMax()[a] - rt->AnchorMin()[a]);
    // Anchors and position are passed back as they were, so only the size on this axis changes.
    rt->SetDriven(rt->AnchorMin(), rt->AnchorMax(), rt->AnchoredPosition(), sizeDelta);
}

} // namespace engine
