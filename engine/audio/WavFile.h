#pragma once

#include <filesystem>
#include <optional>

#include "engine/audio/Sound.h"

namespace engine {

// RIFF WAVE files of 16-bit PCM, the format sounds are shipped in and speech is written to.
class WavFile {
public:
    WavFile() = delete;

    // The sound in `path`, named after the file; nothing (and an error in the log) when the file
    // cannot be read or is not 16-bit PCM with one or two channels.
    static std::optional<Sound> Read(const std::filesystem::path& path);
    // Writes `sound` to `path` through a temporary file renamed over it, so a reader never sees
    // half a file; false when that failed.
    static bool Write(const std::filesystem::path& path, const Sound& sound);
};

} // namespace engine
