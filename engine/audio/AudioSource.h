#pragma once

#include <filesystem>
#include <memory>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/Sound.h"
#include "engine/core/Component.h"

namespace engine {

// Plays one sound on the current audio output: once or looped, at a volume from 0 to 1 that can
// change while it plays. It stops when it is disabled or destroyed.
class AudioSource : public Component {
public:
    const std::shared_ptr<const Sound>& GetSound() const { return sound_; }
    // A new sound stops the one playing.
    void SetSound(std::shared_ptr<const Sound> sound);
    // Reads a WAVE file; false (an error in the log, no sound) when it cannot be read.
    bool LoadSound(const std::filesystem::path& path);

    float Volume() const { return volume_; }
    // Clamped to 0..1; applies at once to what is playing.
    void SetVolume(float volume);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool PlayOnStart() const { return playOnStart_; }
    void SetPlayOnStart(bool play) { playOnStart_ = play; }

    // Starts the sound from its beginning (again, if it was playing).
    void Play();
    void Stop();
    bool IsPlaying() const;

protected:
    void Start() override;
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

private:
    std::shared_ptr<const Sound> sound_;
    float volume_ = 1;
    bool loop_ = false;
    bool playOnStart_ = false;
    // The output the voice was started on, which is where it must be stopped.
    std::shared_ptr<AudioOutput> output_;
    AudioOutput::Voice voice_ = 0;
};

} // namespace engine
