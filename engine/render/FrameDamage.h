#pragma once

#include <optional>

#include "engine/render/DamageRegion.h"
#include "engine/render/PixelShift.h"

namespace engine {

// How a frame updates the last one: the pixels moved first, if any, then the region painted
// again; or everything painted again.
struct FrameDamage {
    bool whole = true;
    std::optional<PixelShift> shift;
    DamageRegion region;
};

} // namespace engine
