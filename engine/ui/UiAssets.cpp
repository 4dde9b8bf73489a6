#include "engine/ui/UiAssets.h"

#include <filesystem>

#include <cairo.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::string& FolderSetting() {
    static std::string folder = "assets";
    return folder;
}

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};

} // namespace

void UiAssets::SetFolder(std::string folder) { FolderSetting() = std::move(folder); }
const std::string& UiAssets::Folder() { return FolderSetting(); }

std::string UiAssets::Resolve(const std::string& path) {
    const std::filesystem::path p(path);
    return p.is_absolute() ? path : (std::filesystem::path(Folder()) / p).string();
}

std::shared_ptr<Texture> UiAssets::LoadPng(const std::string& path) {
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(cairo_image_surface_create_from_png(path.c_str()));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        Log::Error("No se pudo leer la imagen PNG '" + path + "': " + cairo_status_to_string(cairo_surface_status(surface.get())));
        return nullptr;
    }
    cairo_surface_flush(surface.get());
    auto texture = std::make_shared<Texture>();
    texture->width = cairo_image_surface_get_width(surface.get());
    texture->height = cairo_image_surface_get_height(surface.get());
    texture->rgba.resize(static_cast<size_t>(texture->width) * static_cast<size_t>(texture->height) * 4);
    const cairo_format_t format = cairo_image_surface_get_format(surface.get());
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    uint8_t* out = texture->rgba.data();
    for (int y = 0; y < texture->height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < texture->width; ++x, out += 4) {
            const uint32_t pixel = row[x];
            const uint32_t a = format == CAIRO_FORMAT_ARGB32 ? pixel >> 24 : 255;
            // Cairo keeps colours premultiplied; textures do not.
            auto straight = [a](uint32_t c) { return static_cast<uint8_t>(a == 0 ? 0 : (c * 255 + a / 2) / a); };
            out[0] = straight((pixel >> 16) & 0xff);
            out[1] = straight((pixel >> 8) & 0xff);
            out[2] = straight(pixel & 0xff);
            out[3] = static_cast<uint8_t>(a);
        }
    }
    return texture;
}

} // namespace engine
