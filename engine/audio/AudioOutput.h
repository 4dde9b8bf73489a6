#pragma once

#include <memory>
#include <vector>

#include "engine/audio/Mixer.h"

namespace engine {

// Where sounds are heard: the audio device (SdlAudioOutput) or nowhere (SilentAudioOutput, for
// headless runs and tests, which still keeps time and says what plays at which volume). One
// output is current for the whole program, installed by it at start or by a test.
// Safe from any thread.
class AudioOutput {
public:
    using Voice = Mixer::Voice;

    virtual ~AudioOutput() = default;

    // Asking when none is installed stops the program with a message naming it.
    static std::shared_ptr<AudioOutput> Current();
    // Installs `output` (null: none) and returns the previous. Whoever still holds the previous
    // one (a voice being spoken) keeps it alive until done.
    static std::shared_ptr<AudioOutput> Install(std::shared_ptr<AudioOutput> output);

    // Whether a person can hear what plays.
    virtual bool Audible() const = 0;

    // Starts `sound` at `volume` (0..1); 0 when there is nothing to play.
    Voice Play(std::shared_ptr<const Sound> sound, float volume, bool loop);
    void Stop(Voice voice);
    void SetVolume(Voice voice, float volume);
    // False once a sound that is not looped has played to its end, or was stopped.
    bool IsPlaying(Voice voice);
    std::vector<Mixer::Playing> NowPlaying();

protected:
    // Brings the voices up to the present; the device's thread does it for a real device.
    virtual void CatchUp() {}
    Mixer mixer_;
};

} // namespace engine
