/*
 * One mutex orders calls and closing: a call holds it while the handler runs, so a handler must
 * not close its own gate.
 */
#include "engine/java/JavaProxyGate.h"

namespace engine {

bool JavaProxyGate::Invoke(std::string_view method, std::span<const JavaValue> args) {
    std::lock_guard lock(mutex_);
    if (!handler_) {
        ++dropped_;
        return false;
    }
    handler_->Invoke(method, args);
    return true;
}

void JavaProxyGate::Close() {
    // Declared outside the lock's scope, so the handler is destroyed after the mutex is free.
    std::unique_ptr<JavaProxyHandler> closed;
    {
        std::lock_guard lock(mutex_);
        closed = std::move(handler_);
    }
}

} // namespace engine
