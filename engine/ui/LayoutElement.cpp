/*
 * Writes an element's own sizes over those already gathered for its object, and marks the layout
 * dirty when they change.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/Object.h"
#include "engine/ui/LayoutSystem.h"

namespace engine {

void LayoutElement::Awake() { GetObject().GetOrAddComponent<LayoutRect>(); }

void LayoutElement::Override(Axis axis, LayoutSizes& sizes) const {
    const bool horizontal = axis == Axis::Horizontal;
    const float min = horizontal ? minWidth_ : minHeight_;
    const float preferred = horizontal ? preferredWidth_ : preferredHeight_;
    const float flexible = horizontal ? flexibleWidth_ : flexibleHeight_;
    // Each size is tested separately, so setting only the preferred width leaves the minimum and
    // flexible widths as passed in.
    if (min >= 0) sizes.min = min;
    if (preferred >= 0) sizes.preferred = preferred;
    if (flexible >= 0) sizes.flexible = flexible;
}

void LayoutElement::Changed() { LayoutSystem::MarkDirty(GetObject()); }

} // namespace engine
