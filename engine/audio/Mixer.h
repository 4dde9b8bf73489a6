#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/Sound.h"

namespace engine {

// The sounds being played and their mix. Safe from any thread: the device's own thread mixes
// while the main thread and the speech service start and stop voices.
class Mixer {
public:
    using Voice = uint64_t;  // 0 is none
    struct Playing {
        Voice voice;
        std::string name;
        float volume;
        bool loop;
    };

    // Volume is clamped to 0..1.
    Voice Play(std::shared_ptr<const Sound> sound, float volume, bool loop);
    void Stop(Voice voice);
    void SetVolume(Voice voice, float volume);
    bool IsPlaying(Voice voice) const;
    std::vector<Playing> NowPlaying() const;

    // Adds `frames` frames of every voice into `out` (interleaved floats, `channels` of them, at
    // `rate`), which it first clears; a voice that is not looped ends at its last sample.
    void Mix(float* out, size_t frames, int rate, int channels);
    // Moves every voice on by `frames` frames at `rate` without producing sound.
    void Skip(size_t frames, int rate);

private:
    struct Track {
        Voice voice;
        std::shared_ptr<const Sound> sound;
        float volume;
        bool loop;
        double position = 0;  // in the sound's frames
    };
    void Advance(float* out, size_t frames, int rate, int channels);
    static float SampleAt(const Track& track, size_t frame, int channel);

    mutable std::mutex mutex_;
    std::vector<Track> tracks_;
    Voice lastVoice_ = 0;
};

} // namespace engine
