/*
 * Speaks texts in order on one worker thread, to the audio device or to WAVE files. Speak accepts
 * a text only after Bound has reported a good start and SetLanguage has found a voice. Work takes
 * one utterance at a time, has Espeak synthesise it and passes the sound to Deliver. `mutex_`
 * guards the queue and the settings the worker copies, and `generation_` tells which utterances a
 * flush or a stop has overtaken. Shutdown drops the queue and joins the thread.
 */
#include "engine/speech/DesktopTextToSpeech.h"

#include <chrono>
#include <cstdio>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/WavFile.h"
#include "engine/speech/Espeak.h"

namespace engine {
namespace {

// espeak-ng's voice for a Spanish locale, and what setLanguage answers for it.
struct VoiceChoice {
    std::string espeak;
    int32_t result;
};

// es_CO gives es-419 with the country available; es_AR reaches the last line and gets "es" with
// only the language available. Order matters: NoSpanish is settled before the country is looked
// at, and plain "es" before SpanishWithoutCountry refuses the countries. An empty voice goes with
// a refusal.
VoiceChoice Choose(const DesktopLocale& locale, DesktopSpeechOptions::Voices voices) {
    using V = DesktopSpeechOptions::Voices;
    if (locale.Language() != "es") return {"", DesktopTextToSpeech::kLangNotSupported};
    if (voices == V::NoSpanish) return {"", DesktopTextToSpeech::kLangMissingData};
    if (locale.Country().empty()) return {"es", DesktopTextToSpeech::kLangAvailable};
    if (voices == V::SpanishWithoutCountry) return {"", DesktopTextToSpeech::kLangMissingData};
    if (locale.Country() == "ES") return {"es", DesktopTextToSpeech::kLangCountryAvailable};
    if (locale.Country() == "CO" || locale.Country() == "US" || locale.Country() == "MX")
        return {"es-419", DesktopTextToSpeech::kLangCountryAvailable};
    return {"es", DesktopTextToSpeech::kLangAvailable};
}

} // namespace

DesktopTextToSpeech::DesktopTextToSpeech(const DesktopSpeechOptions& options, std::shared_ptr<SpeechCallLog> log)
    : DesktopJavaObject("android.speech.tts.TextToSpeech"), options_(options), log_(std::move(log)) {
    using O = DesktopSpeechOptions::Output;
    filesOut_ = options_.output == O::Files || (options_.output == O::Automatic && !AudioOutput::Current()->Audible());
    log_->Add(std::string("TextToSpeech salida=") + (filesOut_ ? "archivos" : "dispositivo"));
    // Started last, once `filesOut_` is set, since the worker reads it without the lock.
    worker_ = std::thread([this] { Work(); });
}

DesktopTextToSpeech::~DesktopTextToSpeech() { Shutdown(); }

void DesktopTextToSpeech::Bound(bool started) {
    std::lock_guard lock(mutex_);
    // A start-up that ends after shutdown must not make the engine usable again.
    bound_ = started && !shutDown_;
}

JavaValue DesktopTextToSpeech::Call(std::string_view method, std::span<const JavaValue> args) {
    if (method == "setSpeechRate") {
        Arity(args, 1, method);
        const float rate = Arg<float>(args, 0, method);
        log_->Add("setSpeechRate " + std::to_string(rate));
        std::lock_guard lock(mutex_);
        // Adding 0.5 rounds to the nearest whole number: rate 1 gives 175, and 1.5 gives 262.5,
        // stored as 263. An utterance already taken by the worker keeps its old rate.
        wordsPerMinute_ = static_cast<int>(175 * rate + 0.5f);
        return kSuccess;
    }
    if (method == "speak") {
        Arity(args, 4, method);
        Arg<JavaHandle>(args, 2, method);  // the parameters bundle; none are read
        return Speak(Arg<std::string>(args, 0, method), Arg<int32_t>(args, 1, method), Arg<std::string>(args, 3, method));
    }
    if (method == "isSpeaking") {
        Arity(args, 0, method);
        return IsSpeaking();
    }
    if (method == "stop") {
        Arity(args, 0, method);
        log_->Add("stop");
        Stop();
        return kSuccess;
    }
    if (method == "shutdown") {
        Arity(args, 0, method);
        log_->Add("shutdown");
        Shutdown();
        return {};
    }
    return DesktopJavaObject::Call(method, args);
}

int32_t DesktopTextToSpeech::SetLanguage(const DesktopLocale& locale) {
    VoiceChoice choice = Choose(locale, options_.voices);
    std::string voice;
    if (!choice.espeak.empty()) {
        voice = Espeak::Instance().VoiceName(choice.espeak);
        if (voice.empty()) choice = {"", kLangMissingData};
    }
    log_->Add("setLanguage " + locale.Tag() + " -> " + std::to_string(choice.result) +
              (voice.empty() ? "" : " voz " + voice + " (" + choice.espeak + ")"));
    // A refused locale leaves the earlier language in use.
    if (choice.result >= 0) {
        std::lock_guard lock(mutex_);
        language_ = choice.espeak;
    }
    return choice.result;
}

int32_t DesktopTextToSpeech::Speak(const std::string& text, int32_t mode, const std::string& id) {
    log_->Add("speak " + id + (mode == kQueueFlush ? " flush: " : mode == kQueueAdd ? " add: " : " ?: ") + text);
    std::lock_guard lock(mutex_);
    // Refused before the flush, so a bad call leaves the queue and the current speech alone.
    if (!bound_ || language_.empty() || (mode != kQueueFlush && mode != kQueueAdd)) return kError;
    if (mode == kQueueFlush) {
        // The worker copied the old number when it took its utterance, so raising it overtakes
        // that one; clearing the queue removes those not yet taken.
        ++generation_;
        queue_.clear();
    }
    queue_.push_back({id, text});
    wake_.notify_all();
    return kSuccess;
}

bool DesktopTextToSpeech::IsSpeaking() {
    std::lock_guard lock(mutex_);
    // The worker sets `busy_` under the same lock as it takes from the queue, so an utterance in
    // between is not missed.
    return busy_ || !queue_.empty();
}

void DesktopTextToSpeech::Stop() {
    std::lock_guard lock(mutex_);
    ++generation_;
    queue_.clear();
    wake_.notify_all();
}

void DesktopTextToSpeech::Shutdown() {
    {
        std::lock_guard lock(mutex_);
        shutDown_ = true;
        bound_ = false;
        queue_.clear();
        closing_ = true;
        wake_.notify_all();
    }
    // Joined outside the lock, as the worker needs `mutex_` to finish. A later call, such as the
    // destructor's, finds nothing to join.
    if (worker_.joinable()) worker_.join();
}

void DesktopTextToSpeech::Work() {
    for (;;) {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return shutDown_ || !queue_.empty(); });
        if (shutDown_) return;
        const Utterance utterance = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        // Copied under the lock together with the language and rate, so later changes apply from
        // the next utterance on and synthesis can run unlocked while Speak and Stop go on.
        const uint64_t generation = generation_;
        const std::string language = language_;
        const int rate = wordsPerMinute_;
        lock.unlock();

        // Cancelled is called here without the lock and in Pause with it held, so it must not lock
        // `mutex_` itself.
        const auto sound = Espeak::Instance().Say(utterance.text, language, rate, [this, generation] { return Cancelled(generation); });
        if (!sound) log_->Add("error de síntesis en " + utterance.id);
        else if (!Cancelled(generation)) Deliver(utterance, *sound, generation);

        lock.lock();
        busy_ = false;
    }
}

void DesktopTextToSpeech::Deliver(const Utterance& utterance, const Sound& sound, uint64_t generation) {
    if (!filesOut_) return Play(sound, generation);
    if (!log_->Folder().empty()) {
        char name[32];
        // The counter keeps files apart when an id repeats, and the zero padding lets them sort in
        // speaking order up to 9999.
        std::snprintf(name, sizeof name, "%04llu-", static_cast<unsigned long long>(++fileCount_));
        const auto path = log_->Folder() / (name + utterance.id + ".wav");
        if (!WavFile::Write(path, sound)) log_->Add("no se pudo escribir " + path.filename().string());
    }
    // Applies without a folder too, so the pacing does not depend on a file being written.
    if (options_.paced) Pause(sound.Duration(), generation);
}

void DesktopTextToSpeech::Play(const Sound& sound, uint64_t generation) {
    const std::shared_ptr<AudioOutput> output = AudioOutput::Current();
    const AudioOutput::Voice voice = output->Play(std::make_shared<const Sound>(sound), 1, false);
    while (output->IsPlaying(voice) && !Cancelled(generation)) Pause(0.01, generation);
    output->Stop(voice);
}

void DesktopTextToSpeech::Pause(double seconds, uint64_t generation) {
    std::unique_lock lock(mutex_);
    // A flush or Stop() notifies `wake_`, so the pause need not run its full length; a new text
    // that is merely added wakes it too, but the predicate sends it back to waiting.
    wake_.wait_for(lock, std::chrono::duration<double>(seconds), [this, generation] { return Cancelled(generation); });
}

} // namespace engine
