#include "engine/net/PictureDecoder.h"

#include <climits>
#include <cstring>

#include <stb/stb_image.h>

namespace engine {
namespace {

struct StbFree {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

} // namespace

std::shared_ptr<Texture> PictureDecoder::Decode(std::string_view bytes, std::string& error) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = "La respuesta no es una imagen: está vacía o es demasiado grande";
        return nullptr;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
        error = std::string("La respuesta no es una imagen PNG ni JPEG (") + stbi_failure_reason() + ")";
        return nullptr;
    }
    if (static_cast<long long>(width) * height > MaxPixels) {
        error = "La imagen es demasiado grande: " + std::to_string(width) + "x" + std::to_string(height);
        return nullptr;
    }
    std::unique_ptr<stbi_uc, StbFree> pixels(stbi_load_from_memory(data, length, &width, &height, &channels, 4));
    if (!pixels) {
        error = std::string("No se pudo decodificar la imagen (") + stbi_failure_reason() + ")";
        return nullptr;
    }
    auto texture = std::make_shared<Texture>();
    texture->width = width;
    texture->height = height;
    texture->rgba.assign(pixels.get(), pixels.get() + static_cast<size_t>(width) * height * 4);
    return texture;
}

void PictureDecoder::Complete(WebResponse& response) {
    if (response.result != WebResult::Success) return;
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
