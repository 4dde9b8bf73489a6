#pragma once

#include <optional>
#include <string_view>

namespace engine {

// How well a tracker sees an image target. Only Tracked means that its pose holds in the
// current camera frame; Extended is a pose kept from earlier frames, Limited a pose too poor
// to place content with, NoPose no pose at all (lost, or never seen).
enum class TargetStatus { NoPose, Limited, Tracked, Extended };

// The names automation scripts use: "no_pose", "limited", "tracked", "extended".
std::string_view TargetStatusName(TargetStatus status);
std::optional<TargetStatus> ParseTargetStatus(std::string_view name);

} // namespace engine
