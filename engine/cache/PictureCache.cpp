/*
 * Layers decoded pictures in memory over an optional store of downloaded bytes on disk. Lookups
 * try memory first, and a disk hit is copied up so the next lookup needs no decoding. Stores go to
 * both layers, and reconfiguring replaces both, so nothing held in memory carries over.
 */
#include "engine/cache/PictureCache.h"

#include "engine/settings/Settings.h"

namespace engine {

PictureCache::PictureCache(Engine&) : PictureCache() {}

PictureCache::PictureCache() : PictureCache(Limits{}) {}

PictureCache::PictureCache(Limits limits) : memory_(limits.memoryBytes) {}

PictureCache::PictureCache(Limits limits, std::filesystem::path folder)
    : memory_(limits.memoryBytes), disk_(std::in_place, std::move(folder), limits.diskBytes) {}

void PictureCache::Configure(Limits limits, std::optional<std::filesystem::path> folder) {
    memory_ = MemoryPictures(limits.memoryBytes);
    disk_.reset();
    if (folder) disk_.emplace(std::move(*folder), limits.diskBytes);
}

PictureCache::Limits PictureCache::LimitsFrom(const Settings& settings) {
    Limits limits;
    // Widened before the shift: 2048 << 20 is 2147483648, one more than a 32-bit int holds.
    if (const int mb = settings.GetInt(MemoryMegabytesKey); mb > 0) limits.memoryBytes = static_cast<size_t>(mb) << 20;
    if (const int mb = settings.GetInt(DiskMegabytesKey); mb > 0) limits.diskBytes = static_cast<size_t>(mb) << 20;
    return limits;
}

std::shared_ptr<const Texture> PictureCache::Find(const std::string& name) {
    if (auto picture = memory_.Find(name)) return picture;
    if (!disk_) return nullptr;
    auto picture = disk_->Find(name);
    if (picture) memory_.Store(name, picture);
    return picture;
}

void PictureCache::Store(const std::string& name, std::shared_ptr<const Texture> picture, std::string_view encoded) {
    if (!picture) return;
    memory_.Store(name, picture);
    // Without the downloaded bytes, the picture is kept in memory only.
    if (disk_ && !encoded.empty()) disk_->Store(name, encoded);
}

} // namespace engine
