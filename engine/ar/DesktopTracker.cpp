/*
 * Turns requests by name or key into status changes on the scene's image targets. Every call
 * searches the scene again through Targets, whose order also decides which key belongs to which
 * target, so keys shift when a target is enabled, disabled or removed. Track and LoseAll change
 * several targets in a row and hold them by Ref, since a listener may destroy some on the way.
 */
#include "engine/ar/DesktopTracker.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Engine.h"

namespace engine {
namespace {

// The index of a single-character key in the target keys, letters in either case.
std::string_view::size_type KeyIndex(std::string_view key) {
    // Longer key names, such as "Space", and the empty one match no target key.
    if (key.size() != 1) return std::string_view::npos;
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
    return DesktopTracker::kTargetKeys.find(upper);
}

// Listeners run inside SetStatus, and one of them might replace the scene: every target is
// held weakly while statuses change.
std::vector<Ref<ImageTarget>> Held(const std::vector<ImageTarget*>& targets) {
    return {targets.begin(), targets.end()};
}

} // namespace

std::vector<ImageTarget*> DesktopTracker::Targets() const {
    auto targets = Engine::Current().FindObjectsOfType<ImageTarget>(Inactive::Exclude);
    // The search leaves out inactive objects; this drops disabled components on active ones.
    std::erase_if(targets, [](const ImageTarget* t) { return !t->Enabled(); });
    return targets;
}

// When targets share a name, the first in order is returned.
ImageTarget* DesktopTracker::Find(std::string_view targetName) const {
    for (ImageTarget* t : Targets())
        if (t->TargetName() == targetName) return t;
    return nullptr;
}

bool DesktopTracker::SetStatus(std::string_view targetName, TargetStatus status) {
    ImageTarget* target = Find(targetName);
    if (!target) return false;
    target->SetStatus(status);
    return true;
}

bool DesktopTracker::Track(std::string_view targetName) {
    const Ref<ImageTarget> target = Find(targetName);
    if (!target) return false;
    // The others lose their pose first, so listeners never hear of the new target while an old one
    // still shows its content. A target that is merely Limited is left as it is.
    for (const Ref<ImageTarget>& other : Held(Targets()))
        if (other && other != target && ImageTarget::ShowsContent(other->Status()))
            other->SetStatus(TargetStatus::NoPose);
    // Tested again because a listener called in the loop may have destroyed it; the name was
    // found, so the answer is still true.
    if (target) target->SetStatus(TargetStatus::Tracked);
    return true;
}

void DesktopTracker::LoseAll() {
    for (const Ref<ImageTarget>& t : Held(Targets()))
        if (t) t->SetStatus(TargetStatus::NoPose);
}

bool DesktopTracker::HandleKey(std::string_view key) {
    if (key == kLoseKey) {
        LoseAll();
        return true;
    }
    const auto index = KeyIndex(key);
    const auto targets = Targets();
    // A key counts only if a target stands at its position: "w" has index 11, so it needs at least
    // 12 targets.
    if (index == std::string_view::npos || index >= targets.size()) return false;
    return Track(targets[index]->TargetName());
}

std::string DesktopTracker::KeyFor(const ImageTarget& target) const {
    const auto targets = Targets();
    const auto found = std::find(targets.begin(), targets.end(), &target);
    const auto index = static_cast<size_t>(found - targets.begin());
    if (found == targets.end() || index >= kTargetKeys.size()) return "";
    return std::string(1, kTargetKeys[index]);
}

} // namespace engine
