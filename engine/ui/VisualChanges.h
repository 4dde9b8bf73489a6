#pragma once

#include <cstdint>

namespace engine {

// Counts the visual changes of the UI (a colour, a text, a rectangle, an object shown or
// hidden). The renderer draws again only when the count moved since its last frame.
class VisualChanges {
public:
    static void Raise() { ++count_; }
    static uint64_t Count() { return count_; }

private:
    static inline uint64_t count_ = 0;
};

} // namespace engine
