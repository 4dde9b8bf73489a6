#pragma once

#include <filesystem>
#include <optional>

#include "engine/settings/Settings.h"

namespace engine {

// The durable store: one file, read when the store is made and replaced whole by every Save().
// A file that cannot be read is set aside beside it as "<name>.corrupt-<UTC time>" (kept for
// whoever wants to look at it) and the program goes on with an empty store.
class FileSettings : public Settings {
public:
    explicit FileSettings(std::filesystem::path path);

    bool Save() override;

    const std::filesystem::path& Path() const { return path_; }

    // Telvarion's data folder on the desktop, $XDG_DATA_HOME/telvarion or
    // ~/.local/share/telvarion, created with mode 0700 when missing. Absent (and logged) when
    // there is no usable home or the folder cannot be made.
    static std::optional<std::filesystem::path> UserDataFolder();

private:
    void Load();
    void SetAside(const std::string& problem);

    std::filesystem::path path_;
};

} // namespace engine
