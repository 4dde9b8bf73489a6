/*
 * Keeps one current output for the whole program behind a mutex and passes voice calls on to the
 * mixer that each output owns. Calls that depend on what is still playing run CatchUp first, so an
 * output without a device thread answers for the present moment.
 */
#include "engine/audio/AudioOutput.h"

#include <mutex>
#include <utility>

#include "engine/audio/SilentAudioOutput.h"

namespace engine {
namespace {

std::mutex& InstalledMutex() {
    static std::mutex mutex;
    return mutex;
}
std::shared_ptr<AudioOutput>& Installed() {
    static std::shared_ptr<AudioOutput> output;
    return output;
}

} // namespace

std::shared_ptr<AudioOutput> AudioOutput::Current() {
    std::lock_guard lock(InstalledMutex());
    if (!Installed()) Installed() = std::make_shared<SilentAudioOutput>();
    return Installed();
}

std::shared_ptr<AudioOutput> AudioOutput::Install(std::shared_ptr<AudioOutput> output) {
    if (!output) output = std::make_shared<SilentAudioOutput>();
    std::lock_guard lock(InstalledMutex());
    // After the swap `output` holds the previous one, so it is handed back rather than destroyed
    // while the lock is held.
    std::swap(Installed(), output);
    return output;
}

AudioOutput::Voice AudioOutput::Play(std::shared_ptr<const Sound> sound, float volume, bool loop) {
    // Without this, the silent output's next catch-up would also skip the new sound over time that
    // passed before it started.
    CatchUp();
    return mixer_.Play(std::move(sound), volume, loop);
}

void AudioOutput::Stop(Voice voice) { mixer_.Stop(voice); }

void AudioOutput::SetVolume(Voice voice, float volume) { mixer_.SetVolume(voice, volume); }

bool AudioOutput::IsPlaying(Voice voice) {
    CatchUp();
    return mixer_.IsPlaying(voice);
}

std::vector<Mixer::Playing> AudioOutput::NowPlaying() {
    CatchUp();
    return mixer_.NowPlaying();
}

} // namespace engine
