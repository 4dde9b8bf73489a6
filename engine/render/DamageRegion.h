#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/PixelRect.h"

namespace engine {

// The pixels to paint again, as a few rectangles: one that lies within another's hull at no cost
// is merged into it, and past MaxRects the two whose hull wastes least are merged, so clipping
// stays cheap however many small changes a frame has.
class DamageRegion {
public:
    static constexpr size_t MaxRects = 12;

    void Add(const PixelRect& rect);
    bool IsEmpty() const { return rects_.empty(); }
    // The pixels of all rectangles, those where two overlap counted twice.
    int64_t Area() const;
    // The same pixels in rectangles that do not overlap, so none is painted twice.
    std::vector<PixelRect> Disjoint() const;

private:
    void MergeCheapestPair();

    std::vector<PixelRect> rects_;
};

} // namespace engine
