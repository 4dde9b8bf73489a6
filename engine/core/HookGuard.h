#pragma once

#include <string_view>

namespace engine {

class Weakable;

// Logs the exception being handled as the failure of `hook` of `owner` (a component or object,
// named by its path; null for the engine's own hooks). Call it only inside a catch block.
void LogHookFailure(const Weakable* owner, std::string_view hook) noexcept;

// Runs one hook that the engine calls on behalf of a component (Start, Update, an event's
// listener, a frame hook). What it throws is logged and goes no further: one faulty component
// must not end the frame, and with it the program.
template <class F>
void GuardHook(const Weakable* owner, std::string_view hook, F&& run) noexcept {
    try {
        run();
    } catch (...) {
        LogHookFailure(owner, hook);
    }
}

} // namespace engine
