#pragma once

#include "engine/ui/LayoutSizes.h"
#include "engine/ui/LayoutRect.h"

namespace engine {

class LayoutPass;

// A component that tells the layout how big its object wants to be (a text, an image, a group
// from its children). When several on one object answer, each size is the largest of them;
// a LayoutElement then overrides the sizes it sets.
class LayoutSource {
public:
    virtual ~LayoutSource() = default;
    virtual LayoutSizes LayoutInput(Axis axis, LayoutPass& pass) = 0;
};

} // namespace engine
