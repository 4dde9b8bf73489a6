/*
 * Keeps the program's one current output and hands voice calls to that output's mixer. Starting or
 * querying voices calls CatchUp first, which an output without a device thread overrides to move
 * its voices on.
 */
#include "engine/audio/AudioOutput.h"

#include <utility>

#include "engine/core/InstalledService.h"

namespace engine {
namespace {

InstalledService<AudioOutput, std::shared_ptr<AudioOutput>> installed("AudioOutput");

} // namespace

std::shared_ptr<AudioOutput> AudioOutput::Current() { return installed.Share(); }

std::shared_ptr<AudioOutput> AudioOutput::Install(std::shared_ptr<AudioOutput> output) {
    return installed.Install(std::move(output));
}

AudioOutput::Voice AudioOutput::Play(std::shared_ptr<const Sound> sound, float volume, bool loop) {
    // Otherwise the next catch-up would also move the new voice on by time that passed before it
    // started.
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
