#pragma once

namespace engine {

class Dropdown;
class Object;

// The open list of a dropdown: built on a canvas of its own over the whole screen, below the
// dropdown when there is room (above it otherwise), scrolling when the options do not fit.
// The dropdown closes it when it is hidden, disabled or destroyed.
class DropdownList {
public:
    DropdownList() = delete;
    // Builds the list for `owner` as a new root of the active scene and returns its object.
    static Object& Build(Dropdown& owner);
};

} // namespace engine
