#pragma once

#include <unordered_map>

#include "engine/ui/LayoutSizes.h"
#include "engine/ui/LayoutRect.h"

namespace engine {

// One run of the layout over a tree: every size asked is worked out once per axis. All widths
// are set before any height is asked, so a text's height is measured at its final width.
class LayoutPass {
public:
    // The object's sizes along `axis` from its LayoutSources and LayoutElement.
    LayoutSizes Sizes(const LayoutRect& rt, Axis axis);
    // The width the horizontal half of this pass gave `rt`.
    float WidthOf(const LayoutRect& rt) const;
    void RecordWidth(const LayoutRect& rt, float width) { widths_[&rt] = width; }

private:
    LayoutSizes Compute(const LayoutRect& rt, Axis axis);

    std::unordered_map<const LayoutRect*, LayoutSizes> sizes_[2];
    std::unordered_map<const LayoutRect*, float> widths_;
};

} // namespace engine
