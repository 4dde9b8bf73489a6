#pragma once

#include <memory>
#include <string>

#include "engine/core/Texture.h"

namespace engine {

// One choice of a dropdown: its text and, optionally, a picture.
struct DropdownOption {
    std::string text;
    std::shared_ptr<const Texture> image;

    friend bool operator==(const DropdownOption&, const DropdownOption&) = default;
};

} // namespace engine
