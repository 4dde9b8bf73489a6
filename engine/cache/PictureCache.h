#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/cache/DiskPictures.h"
#include "engine/cache/MemoryPictures.h"
#include "engine/core/Engine.h"
#include "engine/core/Texture.h"

namespace engine {

class Settings;

// The engine's one store of downloaded pictures, by name (the app uses each picture's address):
// decoded in memory, bounded by bytes of pixels, and, when it is given a folder, as downloaded
// on disk too, bounded by bytes of files, so a picture survives the program and a lost
// connection. Find looks in memory, then on disk (a picture found there is decoded and kept in
// memory again). One per engine: `Engine::Current().Part<PictureCache>()` is memory-only with
// the default limits until the program configures it.
class PictureCache : public EnginePart {
public:
    struct Limits {
        size_t memoryBytes = DefaultMemoryBytes;
        size_t diskBytes = DefaultDiskBytes;
    };
    // About forty pictures of 512 × 512 decoded, and a few hundred as downloaded.
    static constexpr size_t DefaultMemoryBytes = 40u << 20;
    static constexpr size_t DefaultDiskBytes = 64u << 20;
    // Stored settings that override the limits, in mebibytes.
    static constexpr const char* MemoryMegabytesKey = "picture_cache_memory_mb";
    static constexpr const char* DiskMegabytesKey = "picture_cache_disk_mb";

    // Memory only, with the default limits: the engine's own, made on first use.
    explicit PictureCache(Engine& engine);
    // Memory only.
    PictureCache();
    explicit PictureCache(Limits limits);
    // Memory, and the files of `folder`.
    PictureCache(Limits limits, std::filesystem::path folder);

    // Starts over with these limits, on disk too when given a folder (the program at start).
    void Configure(Limits limits, std::optional<std::filesystem::path> folder);

    // The limits with any stored override; a value below 1 keeps the default.
    static Limits LimitsFrom(const Settings& settings);

    std::shared_ptr<const Texture> Find(const std::string& name);
    // Keeps a downloaded picture: decoded in memory and, with a folder, `encoded` on disk.
    void Store(const std::string& name, std::shared_ptr<const Texture> picture, std::string_view encoded);

    bool HasDisk() const { return disk_.has_value(); }
    size_t MemoryBytes() const { return memory_.Bytes(); }
    size_t DiskBytes() const { return disk_ ? disk_->Bytes() : 0; }

private:
    MemoryPictures memory_;
    std::optional<DiskPictures> disk_;
};

} // namespace engine
