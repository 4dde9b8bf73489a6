/*
 * Ties a component's sound to one voice on the output that was current when it started. Play sets
 * output_ and voice_ together and Stop clears both, so an empty output_ means there is no voice to
 * control.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <utility>

#include "engine/audio/WavFile.h"

namespace engine {

void AudioSource::SetSound(std::shared_ptr<const Sound> sound) {
    Stop();
    sound_ = std::move(sound);
}

bool AudioSource::LoadSound(const std::filesystem::path& path) {
    auto sound = WavFile::Read(path);
    // A failed read also goes through SetSound, so the old sound is stopped and dropped.
    SetSound(sound ? std::make_shared<const Sound>(std::move(*sound)) : nullptr);
    return sound_ != nullptr;
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (output_) output_->SetVolume(voice_, volume_);
}

void AudioSource::Play() {
    Stop();
    if (!sound_) return;
    output_ = AudioOutput::Current();
    voice_ = output_->Play(sound_, volume_, loop_);
}

void AudioSource::Stop() {
    if (output_) output_->Stop(voice_);
    output_.reset();
    voice_ = 0;
}

// A voice that ends by itself leaves output_ set, so the output has to be asked.
bool AudioSource::IsPlaying() const { return output_ && output_->IsPlaying(voice_); }

void AudioSource::Start() {
    if (playOnStart_) Play();
}

} // namespace engine
