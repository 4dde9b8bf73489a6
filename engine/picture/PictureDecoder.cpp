/*
 * Turns a downloaded body into an RGBA texture or a Spanish error text. Complete takes the answer
 * to a web request and hands its body to Decode, which picks the PNG or the JPEG reader by the
 * first eight bytes. Both readers take the same steps: read the header, refuse too many pixels,
 * allocate the texture, then decode straight into its buffer. A null texture comes with a filled
 * error, which Complete turns into a ProtocolError.
 */
#include "engine/picture/PictureDecoder.h"

#include <climits>
#include <memory>

#include <png.h>
#include <turbojpeg.h>

namespace engine {
namespace {

constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);

std::string TooLarge(long long width, long long height) {
    return "La imagen es demasiado grande: " + std::to_string(width) + "x" + std::to_string(height);
}

std::shared_ptr<Texture> NewTexture(int width, int height) {
    auto texture = std::make_shared<Texture>();
    texture->width = width;
    texture->height = height;
    // Four bytes per pixel, widened before multiplying: 4096 x 4096 takes 67,108,864 bytes.
    // Nothing is checked here, so callers compare with MaxPixels first.
    texture->rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    return texture;
}

// Releases what libpng holds on every way out of DecodePng. It cannot be copied, since two copies
// would free the same state twice. libpng refuses an image whose version is not set before reading
// begins.
struct PngImage {
    png_image image{};
    PngImage() { image.version = PNG_IMAGE_VERSION; }
    ~PngImage() { png_image_free(&image); }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;
};

std::shared_ptr<Texture> DecodePng(std::string_view bytes, std::string& error) {
    PngImage png;
    if (!png_image_begin_read_from_memory(&png.image, bytes.data(), bytes.size())) {
        error = std::string("La imagen PNG está dañada (") + png.image.message + ")";
        return nullptr;
    }
    // Widening first keeps the product exact: 65536 x 65536 would wrap to 0 in 32 bits and pass.
    // What passes has sides of at most 16,777,216, so the casts to int below lose nothing.
    if (static_cast<long long>(png.image.width) * png.image.height > PictureDecoder::MaxPixels) {
        error = TooLarge(png.image.width, png.image.height);
        return nullptr;
    }
    png.image.format = PNG_FORMAT_RGBA;
    auto texture = NewTexture(static_cast<int>(png.image.width), static_cast<int>(png.image.height));
    // A row stride of 0 means rows packed without gaps, which is how NewTexture sized the buffer.
    if (!png_image_finish_read(&png.image, nullptr, texture->rgba.data(), 0, nullptr)) {
        error = std::string("No se pudo decodificar la imagen PNG (") + png.image.message + ")";
        return nullptr;
    }
    return texture;
}

struct TurboJpegHandle {
    void operator()(void* handle) const { tjDestroy(handle); }
};

std::shared_ptr<Texture> DecodeJpeg(std::string_view bytes, std::string& error) {
    std::unique_ptr<void, TurboJpegHandle> jpeg(tjInitDecompress());
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto size = static_cast<unsigned long>(bytes.size());
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colorspace = 0;
    // The handle is tested first, so a failed tjInitDecompress does not reach the header call.
    // Decode sends everything without a PNG signature here, so an unreadable header means neither
    // format.
    if (!jpeg || tjDecompressHeader3(jpeg.get(), data, size, &width, &height, &subsampling, &colorspace) != 0) {
        error = "La respuesta no es una imagen PNG ni JPEG";
        return nullptr;
    }
    if (static_cast<long long>(width) * height > PictureDecoder::MaxPixels) {
        error = TooLarge(width, height);
        return nullptr;
    }
    auto texture = NewTexture(width, height);
    // A damaged picture is refused rather than shown half grey; a progressive one may not ask
    // for more scans than a real one needs, which would keep the decoder busy for seconds.
    if (tjDecompress2(jpeg.get(), data, size, texture->rgba.data(), width, 0, height, TJPF_RGBA,
                      TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS) != 0) {
        error = std::string("La imagen JPEG está dañada (") + tjGetErrorStr2(jpeg.get()) + ")";
        return nullptr;
    }
    return texture;
}

} // namespace

std::shared_ptr<Texture> PictureDecoder::Decode(std::string_view bytes, std::string& error) {
    // The upper limit also keeps the size exact in DecodeJpeg's unsigned long where that type has
    // 32 bits.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = "La respuesta no es una imagen: está vacía o es demasiado grande";
        return nullptr;
    }
    return bytes.starts_with(kPngSignature) ? DecodePng(bytes, error) : DecodeJpeg(bytes, error);
}

void PictureDecoder::Complete(WebResponse& response) {
    if (response.result != WebResult::Success) return;
    // Checked before decoding, so a 404 whose body is a valid picture still becomes an error.
    if (response.status < 200 || response.status > 299) {
        response.result = WebResult::ProtocolError;
        response.error = "HTTP " + std::to_string(response.status) + ": la respuesta no es la imagen pedida";
        return;
    }
    std::string error;
    response.texture = Decode(response.body, error);
    if (!response.texture) {
        response.result = WebResult::ProtocolError;
        response.error = std::move(error);
    }
}

} // namespace engine
