/*
 * Keeps a count of missed frames for each tracked target, ageing the known ones before adding new
 * names.
 */
#include "engine/ar/camera/StatusFilter.h"

#include <algorithm>

namespace engine {

std::vector<StatusFilter::Change> StatusFilter::Feed(const std::vector<std::string>& seen) {
    std::vector<Change> changes;
    for (auto it = misses_.begin(); it != misses_.end();) {
        const bool found = std::find(seen.begin(), seen.end(), it->first) != seen.end();
        // With a limit of 3, two misses in a row stay silent and the third reports the loss.
        it->second = found ? 0 : it->second + 1;
        if (it->second >= framesToLose_) {
            changes.emplace_back(it->first, TargetStatus::NoPose);
            it = misses_.erase(it);
        } else {
            ++it;
        }
    }
    // A name repeated in one frame is reported once, since emplace refuses the second.
    for (const std::string& name : seen)
        if (misses_.emplace(name, 0).second) changes.emplace_back(name, TargetStatus::Tracked);
    std::sort(changes.begin(), changes.end());
    return changes;
}

} // namespace engine
