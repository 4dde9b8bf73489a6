/*
 * Keeps a list of tracks, each with a fractional position in its own sound's frames, and adds them
 * into a float buffer. Mix and Skip both go through Advance, so voices move on whether or not
 * anyone hears them. One mutex guards the list and the voice counter. A voice counts as playing
 * for as long as its track is in the list.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

Mixer::Voice Mixer::Play(std::shared_ptr<const Sound> sound, float volume, bool loop) {
    // Advance relies on a length of at least one frame: fmod by zero would turn a looped voice's
    // position into NaN.
    if (!sound || sound->Frames() == 0) return 0;
    std::lock_guard lock(mutex_);
    // The counter goes up before it is used, so the first voice is 1 and 0 stays free to mean
    // none.
    tracks_.push_back({++lastVoice_, std::move(sound), std::clamp(volume, 0.0f, 1.0f), loop});
    return lastVoice_;
}

void Mixer::Stop(Voice voice) {
    std::lock_guard lock(mutex_);
    std::erase_if(tracks_, [voice](const Track& t) { return t.voice == voice; });
}

void Mixer::SetVolume(Voice voice, float volume) {
    std::lock_guard lock(mutex_);
    for (Track& t : tracks_)
        if (t.voice == voice) t.volume = std::clamp(volume, 0.0f, 1.0f);
}

bool Mixer::IsPlaying(Voice voice) const {
    std::lock_guard lock(mutex_);
    return std::any_of(tracks_.begin(), tracks_.end(), [voice](const Track& t) { return t.voice == voice; });
}

std::vector<Mixer::Playing> Mixer::NowPlaying() const {
    std::lock_guard lock(mutex_);
    std::vector<Playing> playing;
    for (const Track& t : tracks_) playing.push_back({t.voice, t.sound->name, t.volume, t.loop});
    return playing;
}

void Mixer::Mix(float* out, size_t frames, int rate, int channels) {
    std::fill(out, out + frames * static_cast<size_t>(channels), 0.0f);
    Advance(out, frames, rate, channels);
}

void Mixer::Skip(size_t frames, int rate) { Advance(nullptr, frames, rate, 0); }

// Scales 16-bit samples to -1..1; a negative channel asks for the mono mix. Dividing the sum of
// both sides by 65536 averages them: 16384 and 0 give 0.25.
float Mixer::SampleAt(const Track& track, size_t frame, int channel) {
    const Sound& s = *track.sound;
    const size_t base = frame * static_cast<size_t>(s.channels);
    if (s.channels == 1) return s.samples[base] / 32768.0f;
    // A stereo sound keeps its sides; a mono output hears both.
    if (channel < 0) return (s.samples[base] + s.samples[base + 1]) / 65536.0f;
    // Output channels past the second repeat the right side.
    return s.samples[base + static_cast<size_t>(std::min(channel, 1))] / 32768.0f;
}

void Mixer::Advance(float* out, size_t frames, int rate, int channels) {
    std::lock_guard lock(mutex_);
    for (Track& t : tracks_) {
        const auto length = static_cast<double>(t.sound->Frames());
        // Sound frames per output frame: 22050 Hz mixed at 48000 Hz gives about 0.459.
        const double step = static_cast<double>(t.sound->sampleRate) / rate;
        if (!out) {
            t.position += step * static_cast<double>(frames);
            // A skip can span several loops, so the remainder is taken: position 250 in a sound of
            // 100 frames becomes 50.
            if (t.loop) t.position = std::fmod(t.position, length);
            continue;
        }
        for (size_t f = 0; f < frames && t.position < length; ++f) {
            // Linear interpolation between neighbouring frames converts the sample rate.
            const auto i = static_cast<size_t>(t.position);
            const float frac = static_cast<float>(t.position - static_cast<double>(i));
            // The last frame blends into the first when looping and with itself otherwise, so
            // nothing is read past the end.
            const size_t next = i + 1 < t.sound->Frames() ? i + 1 : (t.loop ? 0 : i);
            for (int c = 0; c < channels; ++c) {
                const int side = channels == 1 ? -1 : c;
                const float a = SampleAt(t, i, side);
                const float b = SampleAt(t, next, side);
                out[f * static_cast<size_t>(channels) + static_cast<size_t>(c)] += t.volume * (a + (b - a) * frac);
            }
            t.position += step;
            if (t.loop && t.position >= length) t.position -= length;
        }
    }
    std::erase_if(tracks_, [](const Track& t) { return !t.loop && t.position >= static_cast<double>(t.sound->Frames()); });
}

} // namespace engine
