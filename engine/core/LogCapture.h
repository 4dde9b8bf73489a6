/*
 * Records log lines in memory by installing its own sink on construction and restoring the earlier
 * one on destruction. Meanwhile the earlier sink receives nothing. The installed sink holds this,
 * so the capture cannot be copied, and nested captures must end in reverse order because each puts
 * back the sink it found.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

// Collects every log line while it lives, then puts the previous sink back.
class LogCapture {
public:
    struct Entry {
        LogLevel level;
        std::string message;
    };

    LogCapture() {
        previous_ = Log::SetSink([this](LogLevel level, std::string_view message) {
            entries_.push_back({level, std::string(message)});
        });
    }
    ~LogCapture() { Log::SetSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Entry>& Entries() const { return entries_; }
    bool Contains(LogLevel level, const std::string& part) const {
        for (const Entry& e : entries_)
            if (e.level == level && e.message.find(part) != std::string::npos) return true;
        return false;
    }
    void Clear() { entries_.clear(); }

private:
    std::vector<Entry> entries_;
    Log::Sink previous_;
};

} // namespace engine
