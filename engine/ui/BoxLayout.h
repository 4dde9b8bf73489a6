#pragma once

#include <vector>

#include "engine/ui/LayoutSizes.h"

namespace engine {

// Where a child goes along one axis, measured from the start of the group's inner area
// (its left edge, or its top edge going down).
struct BoxSpan {
    float position = 0;
    float size = 0;
    friend bool operator==(const BoxSpan&, const BoxSpan&) = default;
};

// The arithmetic of a box layout, apart from any widget.
//
// Along the main axis the children follow one another with `spacing` between them:
// - below their total minimum they keep their minimum and overflow;
// - between minimum and preferred each gets its minimum plus a share of the room in proportion
//   to what it lacks of its preferred size;
// - above their total preferred size, the flexible ones share what the others leave in
//   proportion to their flexibility, handed out in passes: a child whose share would fall short
//   of its preferred size keeps that size and leaves the pass, and the rest share again;
// - when nothing is flexible the row keeps its preferred sizes and `alignment` (0 start,
//   0.5 centre, 1 end) places it in the room left over.
// Edges are rounded to whole units from their exact positions, so the rounding never adds up
// along the row, and when the children fill the room the last one ends exactly at its end.
class BoxLayout {
public:
    static std::vector<BoxSpan> Main(const std::vector<LayoutSizes>& items, float available, float spacing,
                                     float alignment);
    // Across the box every child is on its own: flexible ones take the whole room (never less
    // than their minimum), the others their preferred size capped by the room (never less than
    // their minimum), placed by `alignment`.
    static BoxSpan Cross(const LayoutSizes& item, float available, float alignment);

private:
    static void ShareFlexible(const std::vector<LayoutSizes>& items, float room, std::vector<float>& sizes);
};

} // namespace engine
