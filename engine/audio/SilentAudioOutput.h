#pragma once

#include <chrono>
#include <mutex>

#include "engine/audio/AudioOutput.h"

namespace engine {

// An output nobody hears: sounds take their real time to play (by the steady clock) and end as
// they would on a device, so headless runs and tests see the same voices and volumes.
class SilentAudioOutput : public AudioOutput {
public:
    SilentAudioOutput();
    bool Audible() const override { return false; }

protected:
    void CatchUp() override;

private:
    static constexpr int kRate = 48000;
    std::mutex clockMutex_;
    std::chrono::steady_clock::time_point last_;
};

} // namespace engine
