#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A small file that is always replaced whole: a reader, or the next start after a crash or a
// power cut, sees the previous content or the new one, never a mix. Readable and writable by
// its owner only.
class AtomicFile {
public:
    enum class ReadStatus { Missing, Read, Unreadable };
    struct ReadResult {
        ReadStatus status;
        std::string bytes;
        std::string problem; // for Unreadable
    };

    static ReadResult Read(const std::filesystem::path& path);

    // Writes `bytes` to a new file beside `path` and renames it over `path`, syncing the file
    // before and the folder after. Nothing on success, otherwise what went wrong.
    static std::optional<std::string> Replace(const std::filesystem::path& path, std::string_view bytes);

    // Removes the temporary files of writes that never reached their rename (the writer died).
    static void RemoveLeftovers(const std::filesystem::path& path);
};

} // namespace engine
