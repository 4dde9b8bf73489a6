#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children from left to right.
class HorizontalLayoutGroup : public LayoutGroup {
public:
    Axis MainAxis() const override { return Axis::Horizontal; }
};

} // namespace engine
