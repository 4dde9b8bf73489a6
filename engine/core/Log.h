#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Log, Warning, Error };

// The developer log. Messages are Spanish; the user never sees them. The sink is
// replaceable so tests can read what was logged. Safe to call from any thread: lines reach the
// sink whole and one at a time.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message) { Write(LogLevel::Log, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // Installs `sink` and returns the previous one; an empty sink restores standard error.
    static Sink SetSink(Sink sink);
};

} // namespace engine
