#pragma once

#include <cmath>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Task.h"

namespace engine {

class Scheduler;

// The task a suspended coroutine belongs to, when it is a Task: its chain is checked before it
// resumes.
template <class P>
Task::promise_type* TaskOf(std::coroutine_handle<P> h) {
    if constexpr (std::is_same_v<P, Task::promise_type>)
        return &h.promise();
    else
        return nullptr;
}

// Awaitable: resumes the task on a later frame once `seconds` of unscaled time have passed.
// If the task is destroyed while waiting, the wait is withdrawn.
class WaitSeconds {
public:
    // A NaN wait counts as none: it would break the ordering of the timed waits.
    explicit WaitSeconds(double seconds) : seconds_(std::isnan(seconds) ? 0 : seconds) {}
    WaitSeconds(const WaitSeconds&) = delete;
    WaitSeconds& operator=(const WaitSeconds&) = delete;
    ~WaitSeconds();

    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        Suspend(h, TaskOf(h));
    }
    void await_resume() const noexcept {}

private:
    friend class Scheduler;
    void Suspend(std::coroutine_handle<> h, Task::promise_type* task);
    double seconds_;
    Task::promise_type* task_ = nullptr;
    // Cleared when the wait ends, and by the scheduler when it goes first.
    Scheduler* scheduler_ = nullptr;
    std::multimap<std::pair<double, uint64_t>, std::pair<WaitSeconds*, std::coroutine_handle<>>>::iterator entry_;
};

// Awaitable: resumes the task on the first frame on which `done()` is true (at once if it
// already is). Web requests, pictures and the speech reader are awaited this way.
class WaitUntil {
public:
    explicit WaitUntil(std::function<bool()> done) : done_(std::move(done)) {}
    WaitUntil(const WaitUntil&) = delete;
    WaitUntil& operator=(const WaitUntil&) = delete;
    ~WaitUntil();

    bool await_ready() const { return done_(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        Suspend(h, TaskOf(h));
    }
    void await_resume() const noexcept {}

private:
    friend class Scheduler;
    void Suspend(std::coroutine_handle<> h, Task::promise_type* task);
    std::function<bool()> done_;
    std::coroutine_handle<> handle_;
    Task::promise_type* task_ = nullptr;
    Scheduler* scheduler_ = nullptr;
    size_t slot_ = 0;
    uint64_t frame_ = 0;
};

// Awaitable: resumes the task on the next frame.
class NextFrame : public WaitSeconds {
public:
    NextFrame() : WaitSeconds(0) {}
};

// Keeps the suspended waits of every task and resumes the due ones once per frame, in time
// order (ties in the order they began waiting). A task resumes only on a frame after the one
// on which it started to wait, and only while its chain of owners is whole. Waits that outlive
// the scheduler (a task kept past its engine) are let go when it goes.
class Scheduler {
public:
    explicit Scheduler(std::function<double()> now) : now_(std::move(now)) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // The scheduler that awaitables register with: the current engine's.
    static Scheduler& Current();
    static void SetCurrent(Scheduler* scheduler);

    // Called when a frame begins: waits begun from now on belong to this frame.
    void BeginFrame(uint64_t frame);
    // Resumes the waits that are due and were begun on an earlier frame.
    void RunDue();
    size_t PendingCount() const;

private:
    friend class WaitSeconds;
    friend class WaitUntil;
    void Add(WaitSeconds& w, std::coroutine_handle<> h);
    void Remove(WaitSeconds& w);
    void Add(WaitUntil& w, std::coroutine_handle<> h);
    void Remove(WaitUntil& w);
    void RunTimed();
    void RunPolled();

    std::function<double()> now_;
    uint64_t nextSeq_ = 0;
    uint64_t frame_ = 0;
    uint64_t seqLimit_ = 0;
    std::multimap<std::pair<double, uint64_t>, std::pair<WaitSeconds*, std::coroutine_handle<>>> timed_;
    std::vector<WaitUntil*> polled_;
    size_t polledLive_ = 0;
};

} // namespace engine
