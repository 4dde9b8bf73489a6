#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ar/ImageTarget.h"
#include "engine/ar/TargetStatus.h"

namespace engine {

// The desktop's stand-in for a camera tracker: it reports target statuses that code, an
// automation script or the keyboard ask for, on the main thread, to the image targets of the
// current engine's loaded scenes (active and enabled ones, in hierarchy order). Targets are
// found by name on every call, so one tracker serves every scene the program loads.
//
// The camera faces one plaque at a time: Track tracks one target and loses whichever others
// showed their content. The keyboard gives each target a key in hierarchy order ("1" to "9",
// "0", then "Q" to "P" along the top letter row) and LoseKey loses every target.
class DesktopTracker {
public:
    static constexpr std::string_view kTargetKeys = "1234567890QWERTYUIOP";
    static constexpr std::string_view kLoseKey = "Space";

    // Valid until the scene changes.
    std::vector<ImageTarget*> Targets() const;
    ImageTarget* Find(std::string_view targetName) const;

    // False (and nothing changes) when no target of that name is there.
    bool SetStatus(std::string_view targetName, TargetStatus status);
    bool Track(std::string_view targetName);
    bool Lose(std::string_view targetName) { return SetStatus(targetName, TargetStatus::NoPose); }
    void LoseAll();

    // A key by its name as the keyboard reports it ("1", "q", "Space"); true when it was one of
    // the tracker's keys and there was a target for it.
    bool HandleKey(std::string_view key);
    // The key of `target`, "" when it has none (beyond the last key, or not in the scene).
    std::string KeyFor(const ImageTarget& target) const;
};

} // namespace engine
