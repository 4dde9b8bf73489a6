#include "engine/core/IncrementalFilter.h"

#include <algorithm>

namespace engine {

bool IncrementalFilter::Advance(std::chrono::nanoseconds budget) {
    constexpr size_t kBetweenClockReads = 256;
    const auto deadline = std::chrono::steady_clock::now() + budget;
    while (next_ < count_) {
        const size_t end = std::min(count_, next_ + kBetweenClockReads);
        for (; next_ < end; ++next_)
            if (keep_(next_)) kept_.push_back(static_cast<uint32_t>(next_));
        if (std::chrono::steady_clock::now() >= deadline) break;
    }
    return Done();
}

} // namespace engine
