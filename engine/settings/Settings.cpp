/*
 * Holds the program's one current store and gives typed access to its map of values. Install()
 * must run before the first Current(), which aborts otherwise. Reads and changes touch only the
 * map in memory; a derived class decides in Save() what becomes of it. No lock is taken, so
 * callers on several threads must take turns.
 */
#include "engine/settings/Settings.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace engine {
namespace {

std::unique_ptr<Settings>& Installed() {
    static std::unique_ptr<Settings> store;
    return store;
}

} // namespace

Settings& Settings::Current() {
    Settings* store = Installed().get();
    // Always checked, also in release builds: without a store every caller would read through null.
    if (!store) {
        std::fputs("No hay ajustes instalados: el programa debe llamar a Settings::Install al arrancar\n", stderr);
        std::abort();
    }
    return *store;
}

std::unique_ptr<Settings> Settings::Install(std::unique_ptr<Settings> store) {
    // After the swap `store` is the previous one and belongs to the caller; dropping it destroys
    // that store and ends references got earlier from Current().
    std::swap(Installed(), store);
    return store;
}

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

void Settings::SetString(const std::string& key, std::string value) { values_[key] = std::move(value); }

// Assigning replaces the kind too: SetInt("rol", 2) after SetString("rol", "2") leaves one
// integer, so GetString("rol") gives its fallback while HasKey stays true.
void Settings::SetInt(const std::string& key, int value) { values_[key] = value; }

bool Settings::HasKey(const std::string& key) const { return values_.contains(key); }

void Settings::DeleteKey(const std::string& key) { values_.erase(key); }

void Settings::DeleteAll() { values_.clear(); }

} // namespace engine
