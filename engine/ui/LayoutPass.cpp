/*
 * Merges the sizes an object's enabled components ask for and memoizes the result per axis, with
 * sources free to call back into the same pass for other rectangles.
 */
#include "engine/ui/LayoutPass.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutSource.h"

namespace engine {

LayoutSizes LayoutPass::Sizes(const LayoutRect& rt, Axis axis) {
    auto& memo = sizes_[static_cast<int>(axis)];
    if (auto it = memo.find(&rt); it != memo.end()) return it->second;
    const LayoutSizes sizes = Compute(rt, axis);
    // Stored only after Compute returns, because a source may add entries to this same map
    // meanwhile.
    memo.emplace(&rt, sizes);
    return sizes;
}

LayoutSizes LayoutPass::Compute(const LayoutRect& rt, Axis axis) {
    const Object& object = rt.GetObject();
    LayoutSizes sizes;
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.ComponentAt(i);
        if (!component.Enabled()) continue;
        if (auto* source = dynamic_cast<LayoutSource*>(&component))
            sizes = LayoutSizes::Max(sizes, source->LayoutInput(axis, *this));
    }
    if (auto* element = object.GetComponent<LayoutElement>(); element && element->Enabled())
        element->Override(axis, sizes);
    // Done last because an override may raise min alone: min 80 with preferred 50 ends as
    // preferred 80.
    sizes.preferred = std::max(sizes.preferred, sizes.min);
    return sizes;
}

float LayoutPass::WidthOf(const LayoutRect& rt) const {
    if (auto it = widths_.find(&rt); it != widths_.end()) return it->second;
    // Without a recorded width the rectangle's current one answers.
    return rt.GetRect().size.x;
}

} // namespace engine
