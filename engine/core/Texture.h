#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// How many pixels at each edge of a picture belong to its frame: a sliced image keeps those
// at their size and stretches only what lies between them.
struct TextureBorder {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    bool IsZero() const { return left == 0 && right == 0 && top == 0 && bottom == 0; }
    friend bool operator==(const TextureBorder&, const TextureBorder&) = default;
};

// A decoded picture: 8-bit RGBA pixels, rows top to bottom, no padding.
struct Texture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    TextureBorder border;
};

} // namespace engine
