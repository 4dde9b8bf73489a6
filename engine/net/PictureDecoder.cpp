#include "engine/net/PictureDecoder.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <optional>

#include <stb/stb_image.h>

namespace engine {
namespace {

struct StbFree {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

// The tables of one JPEG huffman segment (`at`: its length field), read as the decoder reads
// them, zeros past the end included: false when one holds more than the 256 symbols the
// decoder has room for. The decoder builds such a table without checking and writes past it.
bool TablesFit(std::string_view bytes, size_t at) {
    auto next = [&] { return at < bytes.size() ? static_cast<unsigned char>(bytes[at++]) : 0u; };
    long left = static_cast<long>(next() << 8 | next()) - 2;
    while (left > 0) {
        const unsigned kind = next();
        if (kind >> 4 > 1 || (kind & 15) > 3) return true;  // the decoder refuses the segment
        unsigned symbols = 0;
        for (int i = 0; i < 16; ++i) symbols += next();
        if (symbols > 256) return false;
        at += symbols;
        left -= 17 + static_cast<long>(symbols);
    }
    return true;
}

// Walks a JPEG's markers as the decoder meets them, stepping over each segment by its length
// and through scan data byte by byte, and checks every huffman segment on the way.
bool HuffmanTablesFit(std::string_view bytes) {
    // The decoder takes any run of fill bytes before the start marker.
    const size_t start = bytes.find_first_not_of('\xFF');
    if (start == 0 || start == std::string_view::npos || bytes[start] != '\xD8') return true;
    for (size_t at = start + 1; at + 1 < bytes.size();) {
        const auto marker = static_cast<unsigned char>(bytes[at + 1]);
        if (static_cast<unsigned char>(bytes[at]) != 0xFF || marker == 0xFF) {
            ++at;
        } else if (marker == 0xD9) {
            return true;
        } else if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            at += 2;  // stuffed byte, restart or standalone markers: no length follows
        } else if (marker == 0xC4 && !TablesFit(bytes, at + 2)) {
            return false;
        } else if (at + 3 < bytes.size()) {
            at += 2 + (static_cast<unsigned char>(bytes[at + 2]) << 8 | static_cast<unsigned char>(bytes[at + 3]));
        } else {
            return true;
        }
    }
    return true;
}

uint32_t BigEndian32(std::string_view bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// A PNG without its empty image-data chunks, which carry nothing (the format allows them); none
// when it has none or is no PNG. Given one before any image data, the decoder copies zero bytes
// into a buffer it has not made yet, through a null pointer: undefined behaviour.
std::optional<std::string> WithoutEmptyImageData(std::string_view bytes) {
    constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    if (!bytes.starts_with(kSignature)) return std::nullopt;
    std::optional<std::string> kept;
    size_t copied = 0;
    // Each chunk: its data's length, its type, the data, a checksum.
    for (size_t at = kSignature.size(); at + 8 <= bytes.size();) {
        const size_t end = at + 12 + BigEndian32(bytes, at);
        if (end == at + 12 && bytes.substr(at + 4, 4) == "IDAT") {
            if (!kept) kept.emplace();
            kept->append(bytes.substr(copied, at - copied));
            copied = std::min(end, bytes.size());
        }
        at = end;
    }
    if (kept) kept->append(bytes.substr(copied));
    return kept;
}

} // namespace

std::shared_ptr<Texture> PictureDecoder::Decode(std::string_view bytes, std::string& error) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = "La respuesta no es una imagen: está vacía o es demasiado grande";
        return nullptr;
    }
    if (!HuffmanTablesFit(bytes)) {
        error = "La imagen JPEG está dañada: una tabla de Huffman tiene más de 256 símbolos";
        return nullptr;
    }
    const std::optional<std::string> trimmed = WithoutEmptyImageData(bytes);
    if (trimmed) bytes = *trimmed;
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
    // Tested before decoding, so a 404 whose body is a valid PNG still becomes a ProtocolError.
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
