// The stored settings document: whatever a decoded document holds encodes and decodes to itself.
#include <cstdlib>

#include "FuzzSupport.h"
#include "engine/settings/SettingsDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto decoded = engine::SettingsDocument::Decode(std::string(fuzz::Bytes(data, size)));
    if (!decoded.values) return 0;
    const auto again = engine::SettingsDocument::Decode(engine::SettingsDocument::Encode(*decoded.values));
    if (!again.values || *again.values != *decoded.values) std::abort();
    return 0;
}
