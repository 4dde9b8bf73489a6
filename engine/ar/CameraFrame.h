#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Texture.h"
#include "engine/ui/Vector2.h"

namespace engine {

// One picture the camera filmed, with the targets tracked in it.
struct CameraFrame {
    struct Outline {
        std::string target;
        // The target picture's corners in the frame, in its pixels (origin top-left, y down).
        std::vector<Vector2> corners;
    };

    std::shared_ptr<const Texture> picture;
    std::vector<Outline> outlines;
    // Counts the frames of one filming from 1, so a view tells a new frame from the one it shows.
    uint64_t number = 0;
};

} // namespace engine
