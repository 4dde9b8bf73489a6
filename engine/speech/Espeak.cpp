/*
 * Drives espeak-ng in synchronous mode, so a call to Say has collected its whole sound by the time
 * it returns. The constructor registers one callback for the process, and each synthesis passes it
 * a target on its own stack through the events' user data. One mutex covers voice listing and
 * synthesis, because the chosen voice and the rate are global state in the library.
 */
#include "engine/speech/Espeak.h"

#include <espeak-ng/speak_lib.h>

#include <cstring>

namespace engine {
namespace {

// What the synthesizer's callback fills, reached through the events' user data.
struct Collecting {
    Sound* sound;
    const std::function<bool()>* cancelled;
};

int Collect(short* samples, int count, espeak_EVENT* events) {
    auto* target = static_cast<Collecting*>(events ? events->user_data : nullptr);
    if (!target) return 0;
    if (samples && count > 0) target->sound->samples.insert(target->sound->samples.end(), samples, samples + count);
    // A non-zero return tells the library to abandon the synthesis; samples appended before that
    // stay in the sound.
    return (*target->cancelled)() ? 1 : 0;
}

} // namespace

Espeak& Espeak::Instance() {
    static Espeak instance;
    return instance;
}

Espeak::Espeak() {
    // The return value is the sample rate in hertz, or negative on failure, which is what Ready
    // tests. DONT_EXIT makes missing voice data an error return instead of ending the process.
    sampleRate_ = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (sampleRate_ > 0) espeak_SetSynthCallback(&Collect);
}

Espeak::~Espeak() {
    if (Ready()) espeak_Terminate();
}

std::string Espeak::VoiceName(const std::string& language) {
    std::lock_guard lock(mutex_);
    if (!Ready()) return "";
    espeak_VOICE wanted{};
    wanted.languages = language.c_str();
    const espeak_VOICE** voices = espeak_ListVoices(&wanted);
    // Each entry lists (priority byte, language) pairs; only an exact language counts. Voices
    // of the mbrola family need a synthesizer of their own that may not be there.
    for (; voices && *voices; ++voices) {
        if (std::strncmp((*voices)->identifier, "mb/", 3) == 0) continue;
        // `l` stands on a priority byte and the name starts at l + 1. For "es" the step is 2 + 2 =
        // 4 bytes: priority, two letters and the terminator. A zero priority byte ends the list.
        for (const char* l = (*voices)->languages; l && *l; l += std::strlen(l + 1) + 2)
            if (language == l + 1) return (*voices)->name;
    }
    return "";
}

std::optional<Sound> Espeak::Say(const std::string& text, const std::string& language, int wordsPerMinute,
                                 const std::function<bool()>& cancelled) {
    std::lock_guard lock(mutex_);
    if (!Ready() || espeak_SetVoiceByName(language.c_str()) != EE_OK) return std::nullopt;
    espeak_SetParameter(espeakRATE, wordsPerMinute, 0);
    Sound sound;
    sound.sampleRate = sampleRate_;
    sound.channels = 1;
    Collecting target{&sound, &cancelled};
    const espeak_ERROR result = espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                                             espeakCHARS_UTF8, nullptr, &target);
    if (result != EE_OK) return std::nullopt;
    return sound;
}

} // namespace engine
