#include "engine/core/Task.h"

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"

namespace engine {

std::coroutine_handle<> Task::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    // The awaiting task resumes only while its chain is whole.
    if (p.continuation) return !p.parent || p.parent->ChainAlive() ? p.continuation : std::noop_coroutine();
    if (p.exception) {
        // A top-level task has nobody to rethrow to: say so in the log.
        try {
            std::rethrow_exception(p.exception);
        } catch (const std::exception& e) {
            Log::Error(std::string("Una tarea terminó con una excepción: ") + e.what());
        } catch (...) {
            Log::Error("Una tarea terminó con una excepción desconocida.");
        }
    }
    return std::noop_coroutine();
}

} // namespace engine
