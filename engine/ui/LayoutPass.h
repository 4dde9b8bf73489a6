#pragma once

#include <unordered_map>

#include "engine/ui/LayoutSizes.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// One run of the layout over a tree: every size asked is worked out once per axis. All widths
// are set before any height is asked, so a text's height is measured at its final width.
class LayoutPass {
public:
    // The object's sizes along `axis` from its LayoutSources and LayoutElement.
    LayoutSizes Sizes(const RectTransform& rt, Axis axis);
    // The width the horizontal half of this pass gave `rt`.
    float WidthOf(const RectTransform& rt) const;
    void RecordWidth(const RectTransform& rt, float width) { widths_[&rt] = width; }

private:
    LayoutSizes Compute(const RectTransform& rt, Axis axis);

    std::unordered_map<const RectTransform*, LayoutSizes> sizes_[2];
    std::unordered_map<const RectTransform*, float> widths_;
};

} // namespace engine
