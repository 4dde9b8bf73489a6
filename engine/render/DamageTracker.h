#pragma once

#include <vector>

#include "engine/render/DisplayItem.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/PixelSpace.h"

namespace engine {

// Finds what a frame must paint given the last frame's display items and its own. A pixel is
// left alone only when the same calls, in the same order, cover it in both frames; a call is
// the same when its graphic makes it again with equal values. When a clipped view moved its
// content by whole pixels (a list scrolled), the view's last pixels are moved along and only
// what does not move with them is painted again: the band the move uncovered, rows whose
// content changed, and whatever lies over or under the view without moving, except fills that
// cover it evenly (its background).
class DamageTracker {
public:
    // Past this share of the screen, painting everything is as cheap as clipping.
    static constexpr double WholeShare = 0.7;

    static FrameDamage Compare(const std::vector<DisplayItem>& before, const std::vector<DisplayItem>& now,
                               const PixelSpace& space);
};

} // namespace engine
