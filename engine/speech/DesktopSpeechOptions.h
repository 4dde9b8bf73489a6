#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace engine {

// How the desktop's text-to-speech stand-in behaves: like a phone that works, or like one whose
// speech engine fails in one of the ways the app must handle.
struct DesktopSpeechOptions {
    enum class Voices {
        Spanish,                // Spanish with its countries
        NoSpanish,              // no Spanish voice at all
        SpanishWithoutCountry,  // only plain "es"
    };
    enum class Output {
        Automatic,  // the audio device when the current audio output is heard, files otherwise
        Device,
        Files,
    };

    // onInit then reports -1 (Android's error) instead of 0.
    bool failStartup = false;
    Voices voices = Voices::Spanish;
    // A method or class name whose every call or construction throws, as a Java exception would.
    std::string failing;
    // How long the speech engine takes to start before onInit, from a thread of its own.
    std::chrono::milliseconds startup{100};
    Output output = Output::Automatic;
    // Where each utterance goes as a WAVE file and every call as a line of calls.log; empty:
    // nothing is written (the calls are still kept in memory).
    std::filesystem::path folder;
    // Files take as long to "play" as their audio lasts, so a headless run paces like a phone.
    bool paced = false;
};

} // namespace engine
