#include "engine/core/Task.h"

#include "engine/core/HookGuard.h"

namespace engine {

std::coroutine_handle<> Task::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    // The awaiting task resumes only while its chain is whole.
    if (p.continuation) return !p.parent || p.parent->ChainAlive() ? p.continuation : std::noop_coroutine();
    if (p.exception) {
        // A top-level task has nobody to rethrow to: say so in the log, under its owner.
        try {
            std::rethrow_exception(p.exception);
        } catch (...) {
            LogHookFailure(p.owner && p.owner->alive ? p.ownerObject : nullptr, "Una tarea");
        }
    }
    return std::noop_coroutine();
}

} // namespace engine
