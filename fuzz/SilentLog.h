#pragma once

#include "engine/core/Log.h"

namespace fuzz {

// Hostile input is logged by design; millions of log lines would only slow the run.
inline void SilenceLog() {
    static const bool silenced = [] {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        return true;
    }();
    (void)silenced;
}

} // namespace fuzz
