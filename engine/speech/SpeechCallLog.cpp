/*
 * Records calls under one mutex, which covers both the file append and the in-memory list, so the
 * two keep the same order.
 */
#include "engine/speech/SpeechCallLog.h"

#include <fstream>
#include <system_error>

namespace engine {

SpeechCallLog::SpeechCallLog(std::filesystem::path folder) : folder_(std::move(folder)) {
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::create_directories(folder_, ignored);
}

void SpeechCallLog::Add(std::string line) {
    // One line each, whatever the text held.
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    std::lock_guard lock(mutex_);
    // The temporary stream closes at the end of this statement, so each line has left the stream's
    // buffer before the next one is added.
    if (!folder_.empty()) std::ofstream(folder_ / "calls.log", std::ios::app) << line << '\n';
    lines_.push_back(std::move(line));
}

std::vector<std::string> SpeechCallLog::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

} // namespace engine
