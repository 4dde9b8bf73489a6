/*
 * Makes test pictures in memory: Gradient computes RGBA pixels, and the encoders pass pixels to
 * stb_image_write, which returns the file's bytes through the AppendTo callback.
 */
#include "SamplePictures.h"

#include <vector>

#include <stb/stb_image_write.h>

namespace nettest {
namespace {

// The writer may deliver a file in several pieces, so they are appended to the string behind
// `context`.
void AppendTo(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

} // namespace

engine::Texture Gradient(int width, int height) {
    engine::Texture texture{width, height, {}, {}};
    // The casts keep the low eight bits, so in wide pictures values wrap: at x = 7, 280 becomes
    // 24.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            texture.rgba.insert(texture.rgba.end(), {static_cast<uint8_t>(x * 40), static_cast<uint8_t>(y * 40),
                                                     static_cast<uint8_t>(200 - x - y), static_cast<uint8_t>(255 - x)});
    return texture;
}

std::string EncodePng(const engine::Texture& texture) {
    std::string png;
    // The last argument is the distance between rows in bytes, four per pixel.
    stbi_write_png_to_func(AppendTo, &png, texture.width, texture.height, 4, texture.rgba.data(), texture.width * 4);
    return png;
}

std::string EncodeGrayPng(int width, int height, unsigned char level) {
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height, level);
    std::string png;
    stbi_write_png_to_func(AppendTo, &png, width, height, 1, pixels.data(), width);
    return png;
}

std::string EncodeJpeg(const engine::Texture& texture) {
    std::string jpeg;
    // JPEG has no alpha, so the writer ignores the fourth channel.
    stbi_write_jpg_to_func(AppendTo, &jpeg, texture.width, texture.height, 4, texture.rgba.data(), 90);
    return jpeg;
}

} // namespace nettest
