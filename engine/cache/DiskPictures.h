#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Texture.h"

namespace engine {

// Downloaded pictures by name as files of one folder, in the form they were downloaded in (PNG
// or JPEG), at most `limit` bytes of files; the least recently used go first. Each file is
// written beside its place and renamed over it, and carries its name and length, so a file cut
// short or written for another name reads as absent (and is removed). The folder is read once,
// when the store is made; everything it holds that is not such a file is left alone.
class DiskPictures {
public:
    DiskPictures(std::filesystem::path folder, size_t limit);

    // The picture decoded, or null when it is not kept or does not decode.
    std::shared_ptr<const Texture> Find(const std::string& name);
    // Keeps `encoded` (the downloaded bytes) under `name`; false, with a warning, when the file
    // cannot be written.
    bool Store(const std::string& name, std::string_view encoded);
    size_t Bytes() const { return bytes_; }

private:
    struct Entry {
        std::string name;
        std::filesystem::path file;
        uintmax_t bytes;
    };
    void Scan();
    std::filesystem::path FileFor(const std::string& name) const;
    void Forget(const std::string& name);
    void Evict();

    std::filesystem::path folder_;
    size_t limit_;
    size_t bytes_ = 0;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

} // namespace engine
