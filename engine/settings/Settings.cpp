/*
 * Holds the values in a map in memory and gives the program one installed store to share. Setters
 * and deletions change just the map; keeping the result takes a Save() from the derived class.
 */
#include "engine/settings/Settings.h"

#include <utility>

#include "engine/core/InstalledService.h"

namespace engine {
namespace {

InstalledService<Settings> installed("Settings");

} // namespace

Settings& Settings::Current() { return installed.Get(); }

std::unique_ptr<Settings> Settings::Install(std::unique_ptr<Settings> store) {
    return installed.Install(std::move(store));
}

// The last kind set counts: after SetInt("a", 5), GetString("a", "x") returns "x", although
// HasKey("a") is true.
std::string Settings::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const auto* text = std::get_if<std::string>(&it->second);
    return text ? *text : fallback;
}

int Settings::GetInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const auto* number = std::get_if<int>(&it->second);
    return number ? *number : fallback;
}

// Replaces an existing value of either kind, so a key never holds both.
void Settings::SetString(const std::string& key, std::string value) { values_[key] = std::move(value); }

void Settings::SetInt(const std::string& key, int value) { values_[key] = value; }

bool Settings::HasKey(const std::string& key) const { return values_.contains(key); }

void Settings::DeleteKey(const std::string& key) { values_.erase(key); }

void Settings::DeleteAll() { values_.clear(); }

} // namespace engine
