#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/audio/Sound.h"
#include "engine/speech/DesktopJavaObject.h"
#include "engine/speech/DesktopLocale.h"
#include "engine/speech/DesktopSpeechOptions.h"
#include "engine/speech/SpeechCallLog.h"

namespace engine {

// android.speech.tts.TextToSpeech on the desktop: speaks through espeak-ng, on a thread of its
// own, to the audio device or to WAVE files. Methods: setLanguage(Locale), setSpeechRate(float),
// speak(text, queueMode, Bundle, utteranceId), isSpeaking(), stop(), shutdown(). Until its start
// is reported (Bound) it speaks nothing, as on a phone.
class DesktopTextToSpeech : public DesktopJavaObject {
public:
    static constexpr int32_t kSuccess = 0;
    static constexpr int32_t kError = -1;
    static constexpr int32_t kQueueFlush = 0;
    static constexpr int32_t kQueueAdd = 1;
    static constexpr int32_t kLangAvailable = 0;
    static constexpr int32_t kLangCountryAvailable = 1;
    static constexpr int32_t kLangMissingData = -1;
    static constexpr int32_t kLangNotSupported = -2;

    DesktopTextToSpeech(const DesktopSpeechOptions& options, std::shared_ptr<SpeechCallLog> log);
    ~DesktopTextToSpeech() override;

    JavaValue Call(std::string_view method, std::span<const JavaValue> args) override;
    // The speech engine finished starting (from the start-up thread).
    void Bound(bool started);

    // Exposed to the bridge, which resolves the Locale argument.
    int32_t SetLanguage(const DesktopLocale& locale);

private:
    struct Utterance {
        std::string id;
        std::string text;
    };

    int32_t Speak(const std::string& text, int32_t mode, const std::string& id);
    bool IsSpeaking();
    void Stop();
    void Shutdown();
    void Work();
    void Deliver(const Utterance& utterance, const Sound& sound, uint64_t generation);
    void Play(const Sound& sound, uint64_t generation);
    bool Cancelled(uint64_t generation) const { return generation_ != generation || closing_; }
    // Waits up to `seconds`, ending early once `generation` was cancelled.
    void Pause(double seconds, uint64_t generation);

    const DesktopSpeechOptions options_;
    const std::shared_ptr<SpeechCallLog> log_;
    bool filesOut_ = false;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Utterance> queue_;
    bool busy_ = false;
    bool bound_ = false;
    bool shutDown_ = false;
    std::string language_;  // espeak's tag for the voice set by setLanguage; "" before
    int wordsPerMinute_ = 175;
    uint64_t fileCount_ = 0;
    // Bumped by flush, stop and shutdown: the utterance under way stops at its next chance.
    std::atomic<uint64_t> generation_{0};
    std::atomic<bool> closing_{false};
    std::thread worker_;
};

} // namespace engine
