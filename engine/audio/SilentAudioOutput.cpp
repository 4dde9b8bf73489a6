#include "engine/audio/SilentAudioOutput.h"

namespace engine {

SilentAudioOutput::SilentAudioOutput() : last_(std::chrono::steady_clock::now()) {}

void SilentAudioOutput::CatchUp() {
    std::lock_guard lock(clockMutex_);
    const auto now = std::chrono::steady_clock::now();
    const auto frames = std::chrono::duration_cast<std::chrono::nanoseconds>(now - last_).count() * kRate / 1000000000;
    if (frames <= 0) return;
    // Only whole frames are consumed, so no time is lost between calls.
    last_ += std::chrono::nanoseconds(frames * 1000000000 / kRate);
    mixer_.Skip(static_cast<size_t>(frames), kRate);
}

} // namespace engine
