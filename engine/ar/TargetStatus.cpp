/*
 * Translates statuses to and from script names through one table, so both directions agree. A new
 * status needs a row in it.
 */
#include "engine/ar/TargetStatus.h"

#include <array>
#include <utility>

namespace engine {
namespace {

constexpr std::array<std::pair<TargetStatus, std::string_view>, 4> kNames{{
    {TargetStatus::NoPose, "no_pose"},
    {TargetStatus::Limited, "limited"},
    {TargetStatus::Tracked, "tracked"},
    {TargetStatus::Extended, "extended"},
}};

} // namespace

std::string_view TargetStatusName(TargetStatus status) {
    for (const auto& [s, name] : kNames)
        if (s == status) return name;
    // Reached only by a value that has no row.
    return "no_pose";
}

std::optional<TargetStatus> ParseTargetStatus(std::string_view name) {
    for (const auto& [s, n] : kNames)
        if (n == name) return s;
    // The match is exact, so "Tracked" with a capital gives nullopt.
    return std::nullopt;
}

} // namespace engine
