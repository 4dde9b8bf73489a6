#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioOutput.h"

namespace engine {

// The audio device, through SDL: 48 kHz stereo, mixed on SDL's own audio thread. The speech
// service and the app's audio sources share this one device.
class SdlAudioOutput : public AudioOutput {
public:
    // Opens the default device of `driver` (empty: SDL's choice). Null, with a warning in the
    // log, when there is no device to open, as on a machine without sound.
    static std::shared_ptr<SdlAudioOutput> Open(const std::string& driver = "");
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    bool Audible() const override { return true; }
    const std::string& Driver() const { return driver_; }

private:
    SdlAudioOutput() = default;
    static void Fill(void* self, uint8_t* stream, int bytes);

    uint32_t device_ = 0;
    std::string driver_;
};

} // namespace engine
