#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Texture.h"

namespace engine {

// Decoded pictures by name, at most `limit` bytes of pixels; the least recently used go first.
// A picture larger than the whole limit is not kept.
class MemoryPictures {
public:
    explicit MemoryPictures(size_t limit) : limit_(limit) {}

    std::shared_ptr<const Texture> Find(const std::string& name);
    void Store(const std::string& name, std::shared_ptr<const Texture> picture);
    size_t Bytes() const { return bytes_; }

    static size_t BytesOf(const Texture& picture) { return picture.rgba.size(); }

private:
    struct Entry {
        std::string name;
        std::shared_ptr<const Texture> picture;
    };
    void Evict();

    size_t limit_;
    size_t bytes_ = 0;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

} // namespace engine
