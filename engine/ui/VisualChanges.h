#pragma once

#include <cstdint>

namespace engine {

// Counts the visual changes of the current engine's UI (a colour, a text, a rectangle, an object
// shown or hidden). The renderer draws again only when the count moved since its last frame.
class VisualChanges {
public:
    static void Raise();
    static uint64_t Count();
};

} // namespace engine
