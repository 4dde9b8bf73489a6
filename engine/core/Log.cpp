#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

void WriteToStderr(LogLevel level, std::string_view message) {
    const char* prefix = level == LogLevel::Error ? "[error] " : level == LogLevel::Warning ? "[aviso] " : "[log] ";
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

Log::Sink& CurrentSink() {
    static Log::Sink sink = WriteToStderr;
    return sink;
}

// Lines come from any thread and go out whole, one at a time, so a sink needs no lock of its
// own. Recursive: a sink may itself log.
std::recursive_mutex& SinkMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

} // namespace

void Log::Write(LogLevel level, std::string_view message) {
    const std::lock_guard lock(SinkMutex());
    CurrentSink()(level, message);
}

Log::Sink Log::SetSink(Sink sink) {
    const std::lock_guard lock(SinkMutex());
    Sink previous = std::move(CurrentSink());
    CurrentSink() = sink ? std::move(sink) : Sink(WriteToStderr);
    return previous;
}

} // namespace engine
