/*
 * Resolves picture paths against a settable folder and loads textures, sharing one among callers
 * that ask for the same picture while somebody still holds it. Picture knows a file by path,
 * border, size and time of change, so a changed file is decoded afresh; LoadPng decodes on every
 * call. Both take the path as given, without Resolve.
 */
#include "engine/ui/UiAssets.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/picture/PictureDecoder.h"

namespace engine {
namespace {

std::string& FolderSetting() {
    static std::string folder = "assets";
    return folder;
}

// A picture file as it is on disk now: its path, frame, size and time of change.
using PictureKey = std::tuple<std::string, int, int, int, int, std::uintmax_t, std::filesystem::file_time_type>;

std::optional<PictureKey> KeyOf(const std::string& path, const TextureBorder& border) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) return std::nullopt;
    const auto changed = std::filesystem::last_write_time(path, error);
    if (error) return std::nullopt;
    return PictureKey{path, border.left, border.right, border.top, border.bottom, size, changed};
}

} // namespace

void UiAssets::SetFolder(std::string folder) { FolderSetting() = std::move(folder); }
const std::string& UiAssets::Folder() { return FolderSetting(); }

std::string UiAssets::Resolve(const std::string& path) {
    const std::filesystem::path p(path);
    // With the default folder, icons/a.png becomes assets/icons/a.png.
    return p.is_absolute() ? path : (std::filesystem::path(Folder()) / p).string();
}

std::shared_ptr<Texture> UiAssets::LoadPng(const std::string& path) {
    // The same decoder as downloaded pictures, with the same limits.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string error;
    // Reading through rdbuf leaves the state of `in` alone, so it tells only whether the file
    // opened; an empty file still reaches the decoder.
    auto texture = in ? PictureDecoder::Decode(bytes.view(), error) : nullptr;
    if (!texture) Log::Error("No se pudo leer la imagen PNG '" + path + "': " + (in ? error : "no se pudo abrir"));
    return texture;
}

std::shared_ptr<const Texture> UiAssets::Picture(const std::string& path, const TextureBorder& border) {
    static std::mutex mutex;
    static std::map<PictureKey, std::weak_ptr<const Texture>> shown;
    const auto key = KeyOf(path, border);
    // Held through the decoding, so two threads asking for the same picture decode it once.
    std::lock_guard lock(mutex);
    if (const auto known = key ? shown.find(*key) : shown.end(); known != shown.end())
        if (auto texture = known->second.lock()) return texture;
    std::shared_ptr<Texture> texture = LoadPng(path);
    if (!texture) return nullptr;
    texture->border = border;
    if (key) {
        // The map holds weak references; dropping the dead ones here keeps entries for changed
        // files from piling up.
        std::erase_if(shown, [](const auto& entry) { return entry.second.expired(); });
        shown[*key] = texture;
    }
    return texture;
}

} // namespace engine
