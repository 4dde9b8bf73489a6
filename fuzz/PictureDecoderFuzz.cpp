// Downloaded picture bytes: a texture of the size it claims, or an error saying why not.
#include <cstdlib>

#include "FuzzSupport.h"
#include "engine/picture/PictureDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto texture = engine::PictureDecoder::Decode(fuzz::Bytes(data, size), error);
    if (!texture && error.empty()) std::abort();
    if (texture && texture->rgba.size() != size_t(texture->width) * size_t(texture->height) * 4) std::abort();
    return 0;
}
