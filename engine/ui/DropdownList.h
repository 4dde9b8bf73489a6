#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Dropdown;
class Object;

// The open list of a dropdown: built on a canvas of its own over the whole screen, below the
// dropdown when there is room (above it otherwise), scrolling when the options do not fit.
// It closes itself when its dropdown is hidden or destroyed.
class DropdownList : public Component {
public:
    // Builds the list for `owner` as a new root of the active scene and returns its object.
    static Object& Build(Dropdown& owner);

protected:
    void Update() override;

private:
    Ref<Dropdown> owner_;
};

} // namespace engine
