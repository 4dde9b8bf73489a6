#include "engine/core/PostQueue.h"

#include <utility>

#include "engine/core/HookGuard.h"

namespace engine {

bool PostQueue::Post(Action action) {
    const std::lock_guard lock(mutex_);
    if (closed_) return false;
    waiting_.push_back(std::move(action));
    anyWaiting_.store(true, std::memory_order_release);
    return true;
}

void PostQueue::Drain() {
    if (!anyWaiting_.load(std::memory_order_acquire)) return;
    {
        const std::lock_guard lock(mutex_);
        running_.swap(waiting_);
        anyWaiting_.store(false, std::memory_order_relaxed);
    }
    // A failing action is logged and the rest still run; each runs once.
    for (Action& action : running_) GuardHook(nullptr, "Una acción enviada al hilo principal", action);
    running_.clear();
}

void PostQueue::Close() {
    // Declared before the lock, so the dropped actions are destroyed after the mutex is released.
    std::vector<Action> dropped;
    const std::lock_guard lock(mutex_);
    closed_ = true;
    dropped.swap(waiting_);
    anyWaiting_.store(false, std::memory_order_relaxed);
}

size_t PostQueue::Waiting() const {
    const std::lock_guard lock(mutex_);
    return waiting_.size();
}

} // namespace engine
