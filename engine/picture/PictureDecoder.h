#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Texture.h"
#include "engine/net/WebResponse.h"

namespace engine {

// Turns downloaded bytes into a texture. Only PNG and JPEG are read, and pictures with more
// than MaxPixels pixels are refused before they are decoded, so a small compressed body cannot
// make the decoder claim gigabytes.
class PictureDecoder {
public:
    static constexpr long long MaxPixels = 4096LL * 4096;

    // The RGBA texture, or null with `error` set (Spanish).
    static std::shared_ptr<Texture> Decode(std::string_view bytes, std::string& error);

    // Finishes the answer to a picture request. An answer that arrived but is an error page
    // (status outside 2xx) or not a readable picture becomes a ProtocolError; failures stay as they are.
    static void Complete(WebResponse& response);
};

} // namespace engine
