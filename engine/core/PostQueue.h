#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Actions handed to the main thread by worker threads (the camera tracker, picture decoding).
// Post may be called from any thread; the engine runs what was posted once per frame, on the
// main thread, in the order it was posted. A worker keeps the queue by shared_ptr, so posting
// after the engine has gone is safe: the queue is closed then, and the action is dropped.
class PostQueue {
public:
    using Action = std::function<void()>;

    // False (and the action dropped) once the queue is closed.
    bool Post(Action action);
    // Main thread: runs the actions posted before this call; those posted meanwhile wait for
    // the next one. When an action throws, the rest of its batch is dropped.
    void Drain();
    // Drops what is waiting and refuses later posts.
    void Close();
    size_t Waiting() const;

private:
    mutable std::mutex mutex_;
    std::vector<Action> waiting_;
    std::vector<Action> running_;  // main thread only
    bool closed_ = false;
    // Set while something waits, so a frame with nothing posted takes no lock.
    std::atomic<bool> anyWaiting_ = false;
};

} // namespace engine
