#pragma once

#include "engine/core/Texture.h"

namespace engine {

// How well a reference picture will track, from 0 to 100, before anyone prints a plaque of it:
// up to 60 for the number of its local features (500 or more give all 60) and up to 40 for
// their spread (the share of a 4 x 4 grid's cells that hold at least three).
class PictureQuality {
public:
    PictureQuality() = delete;

    static int Score(const Texture& picture);
};

} // namespace engine
