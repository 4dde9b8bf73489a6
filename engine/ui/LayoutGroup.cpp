/*
 * Measures and places a group's children, one axis at a time. LayoutInput adds the children up
 * along the main axis and takes their maximum across it, while SetLayout turns the same child
 * sizes into spans through BoxLayout and writes them to the rectangles. Both start from
 * LayoutChildren and ChildSizes, so measuring and placing agree on which children count and how
 * large they are.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/BoxLayout.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/LayoutSystem.h"

namespace engine {

void LayoutGroup::Awake() { GetObject().GetOrAddComponent<LayoutRect>(); }

void LayoutGroup::Changed() { LayoutSystem::MarkDirty(GetObject()); }

std::vector<LayoutRect*> LayoutGroup::LayoutChildren() const {
    std::vector<LayoutRect*> children;
    const Object& self = GetObject();
    for (size_t i = 0; i < self.ChildCount(); ++i) {
        Object& child = self.Child(i);
        // Inactive children and those awaiting destruction take no space and no gap.
        if (!child.ActiveSelf() || child.IsPendingDestroy()) continue;
        if (auto* rt = child.GetComponent<LayoutRect>(); rt && rt->Enabled()) children.push_back(rt);
    }
    return children;
}

LayoutSizes LayoutGroup::ChildSizes(LayoutRect& child, Axis axis, LayoutPass& pass) const {
    LayoutSizes sizes;
    if (ControlsSize(axis)) {
        sizes = pass.Sizes(child, axis);
    } else {
        const float current = child.GetRect().size[static_cast<int>(axis)];
        // With the size not controlled, minimum and preferred are both the current size, so the
        // child cannot be shrunk, and SetLayout can read that size back from the minimum.
        sizes = {current, current, 0};
    }
    // Forced expansion raises the flexible share to at least 1 and keeps a larger one.
    if (ForcesExpand(axis)) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

LayoutSizes LayoutGroup::LayoutInput(Axis axis, LayoutPass& pass) {
    const std::vector<LayoutRect*> children = LayoutChildren();
    const float padding = PaddingAlong(axis);
    LayoutSizes total;
    for (LayoutRect* child : children) {
        const LayoutSizes s = ChildSizes(*child, axis, pass);
        if (axis == MainAxis()) {
            total.min += s.min;
            total.preferred += s.preferred;
            total.flexible += s.flexible;
        } else {
            total = LayoutSizes::Max(total, s);
        }
    }
    if (axis == MainAxis() && !children.empty()) {
        // Gaps lie between children only: three children preferring 50 each, spacing 10 and total
        // padding 8 give 150 + 20 + 8 = 178. The empty check above also keeps size() - 1 from
        // wrapping around.
        const float gaps = spacing_ * static_cast<float>(children.size() - 1);
        total.min += gaps;
        total.preferred += gaps;
    }
    total.min += padding;
    // The preferred size is never reported below the minimum.
    total.preferred = std::max(total.preferred + padding, total.min);
    return total;
}

void LayoutGroup::SetLayout(Axis axis, LayoutPass& pass, const Rect& ownRect) {
    const std::vector<LayoutRect*> children = LayoutChildren();
    if (children.empty()) return;
    const int a = static_cast<int>(axis);
    const float inner = ownRect.size[a] - PaddingAlong(axis);
    const float start = axis == Axis::Horizontal ? padding_.left : padding_.top;
    const float alignment = axis == Axis::Horizontal ? HorizontalFraction(childAlignment_)
                                                     : VerticalFractionFromTop(childAlignment_);

    std::vector<LayoutSizes> items;
    items.reserve(children.size());
    for (LayoutRect* child : children) items.push_back(ChildSizes(*child, axis, pass));
    std::vector<BoxSpan> spans;
    if (axis == MainAxis()) {
        spans = BoxLayout::Main(items, inner, spacing_, alignment);
    } else {
        for (const LayoutSizes& item : items) spans.push_back(BoxLayout::Cross(item, inner, alignment));
    }

    // Spans are matched to children by index, so they must stay in child order with one for each
    // child.
    for (size_t i = 0; i < children.size(); ++i) {
        LayoutRect& child = *children[i];
        if (ControlsSize(axis)) {
            SetChildAlongAxis(child, axis, start + spans[i].position, spans[i].size);
        } else {
            // The child keeps its size and sits in its cell as the group aligns its children.
            const float size = items[i].min;
            // A child of 40 in a cell of 100 with alignment 0.5 is moved 30 into the cell.
            const float inCell = (spans[i].size - size) * alignment;
            SetChildAlongAxis(child, axis, start + spans[i].position + inCell, size);
        }
    }
}

void LayoutGroup::SetChildAlongAxis(LayoutRect& child, Axis axis, float position, float size) {
    const int a = static_cast<int>(axis);
    Vector2 anchorMin = child.AnchorMin();
    Vector2 anchorMax = child.AnchorMax();
    Vector2 anchored = child.AnchoredPosition();
    Vector2 sizeDelta = child.SizeDelta();
    // Anchored at the group's top-left corner: x runs right, y runs down from the top edge.
    anchorMin[a] = anchorMax[a] = axis == Axis::Horizontal ? 0.0f : 1.0f;
    sizeDelta[a] = size;
    // The anchored position refers to the pivot, so the pivot's share of the size is added to the
    // edge. For position 10, size 40 and a pivot of 0.5, x becomes 30 and y becomes -30.
    anchored[a] = axis == Axis::Horizontal ? position + size * child.Pivot().x
                                           : -position - size * (1 - child.Pivot().y);
    // Only the components of this axis were changed, so the other axis keeps what its own pass
    // set.
    child.SetDriven(anchorMin, anchorMax, anchored, sizeDelta);
}

} // namespace engine
