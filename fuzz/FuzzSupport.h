#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Every target defines the entry point below; libFuzzer drives it under clang, and the replay
// program (ReplayMain.cpp) feeds it the committed corpus in the ordinary test build.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

inline std::string_view Bytes(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace fuzz
