#include "engine/ui/UiAssets.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/net/PictureDecoder.h"

namespace engine {
namespace {

std::string& FolderSetting() {
    static std::string folder = "assets";
    return folder;
}

} // namespace

void UiAssets::SetFolder(std::string folder) { FolderSetting() = std::move(folder); }
const std::string& UiAssets::Folder() { return FolderSetting(); }

std::string UiAssets::Resolve(const std::string& path) {
    const std::filesystem::path p(path);
    return p.is_absolute() ? path : (std::filesystem::path(Folder()) / p).string();
}

std::shared_ptr<Texture> UiAssets::LoadPng(const std::string& path) {
    // The same decoder as downloaded pictures, with the same limits.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string error;
    auto texture = in ? PictureDecoder::Decode(bytes.view(), error) : nullptr;
    if (!texture) Log::Error("No se pudo leer la imagen PNG '" + path + "': " + (in ? error : "no se pudo abrir"));
    return texture;
}

} // namespace engine
