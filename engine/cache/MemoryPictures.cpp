/*
 * Pairs a list ordered by recency with an index of iterators into it: hits and stores go to the
 * front, evictions come off the back.
 */
#include "engine/cache/MemoryPictures.h"

namespace engine {

std::shared_ptr<const Texture> MemoryPictures::Find(const std::string& name) {
    const auto it = index_.find(name);
    if (it == index_.end()) return nullptr;
    // Splicing relinks the node in place, so the iterator in the index stays valid.
    entries_.splice(entries_.begin(), entries_, it->second);
    return it->second->picture;
}

void MemoryPictures::Store(const std::string& name, std::shared_ptr<const Texture> picture) {
    if (!picture) return;
    if (const auto it = index_.find(name); it != index_.end()) {
        bytes_ -= BytesOf(*it->second->picture);
        entries_.erase(it->second);
        index_.erase(it);
    }
    // Without this check, one oversized picture would push out everything else.
    if (BytesOf(*picture) > limit_) return;
    bytes_ += BytesOf(*picture);
    entries_.push_front({name, std::move(picture)});
    index_[name] = entries_.begin();
    Evict();
}

void MemoryPictures::Evict() {
    while (bytes_ > limit_ && !entries_.empty()) {
        bytes_ -= BytesOf(*entries_.back().picture);
        index_.erase(entries_.back().name);
        entries_.pop_back();
    }
}

} // namespace engine
