#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

// Picks, in order, the indices below `count` for which `keep` holds, a part at a time, so a
// long scan can be spread over frames: each Advance scans until done or its time is spent.
class IncrementalFilter {
public:
    IncrementalFilter(size_t count, std::function<bool(size_t)> keep) : count_(count), keep_(std::move(keep)) {}

    // Scans on for about `budget` (the clock is read every few hundred items); true when done.
    bool Advance(std::chrono::nanoseconds budget);
    bool Done() const { return next_ >= count_; }
    // The indices kept; valid once done.
    std::vector<uint32_t> Take() { return std::move(kept_); }

private:
    size_t count_;
    std::function<bool(size_t)> keep_;
    size_t next_ = 0;
    std::vector<uint32_t> kept_;
};

} // namespace engine
