#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// One line per call made to the desktop's speech stand-in, in memory and, when a folder is
// given, appended to its calls.log. Safe from any thread.
class SpeechCallLog {
public:
    explicit SpeechCallLog(std::filesystem::path folder);

    void Add(std::string line);
    std::vector<std::string> Lines() const;
    const std::filesystem::path& Folder() const { return folder_; }

private:
    mutable std::mutex mutex_;
    std::filesystem::path folder_;
    std::vector<std::string> lines_;
};

} // namespace engine
