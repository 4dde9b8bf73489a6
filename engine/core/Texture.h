#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// A decoded picture: 8-bit RGBA pixels, rows top to bottom, no padding.
struct Texture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

} // namespace engine
