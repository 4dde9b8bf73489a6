/*
 * Saving only raises a counter and reports success; nothing is written.
 */
#include "engine/settings/MemorySettings.h"

namespace engine {

bool MemorySettings::Save() {
    ++saveCount_;
    return true;
}

} // namespace engine
