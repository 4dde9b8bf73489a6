#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "engine/audio/Sound.h"

namespace engine {

// The speech synthesizer behind the desktop's text-to-speech stand-in: espeak-ng, one per
// process (the library keeps global state), used by one thread at a time.
class Espeak {
public:
    static Espeak& Instance();
    ~Espeak();
    Espeak(const Espeak&) = delete;
    Espeak& operator=(const Espeak&) = delete;

    bool Ready() const { return sampleRate_ > 0; }
    // The name of the voice for a language tag such as "es" or "es-419"; "" when there is none.
    std::string VoiceName(const std::string& language);
    // `text` (UTF-8) spoken by the voice of `language` at `wordsPerMinute`, or nothing when the
    // synthesizer failed. Stops early, with what was made so far, once `cancelled` says so.
    std::optional<Sound> Say(const std::string& text, const std::string& language, int wordsPerMinute,
                             const std::function<bool()>& cancelled);

private:
    Espeak();

    std::mutex mutex_;
    int sampleRate_ = 0;
};

} // namespace engine
