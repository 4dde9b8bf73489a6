#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/ar/TargetStatus.h"

namespace engine {

// Turns per-frame detections into status changes with a little hysteresis: a target is tracked
// from the first frame it is found in, and lost (no pose) only after `framesToLose` frames in a
// row without it, so one bad frame does not make it flicker.
class StatusFilter {
public:
    using Change = std::pair<std::string, TargetStatus>;

    explicit StatusFilter(int framesToLose = 3) : framesToLose_(framesToLose) {}

    // The targets found in one frame; returns the changes that frame causes, in name order.
    std::vector<Change> Feed(const std::vector<std::string>& seen);

private:
    int framesToLose_;
    std::map<std::string, int> misses_;  // tracked targets and their frames missed in a row
};

} // namespace engine
