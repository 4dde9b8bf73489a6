#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children from top to bottom.
class VerticalLayoutGroup : public LayoutGroup {
public:
    Axis MainAxis() const override { return Axis::Vertical; }
};

} // namespace engine
