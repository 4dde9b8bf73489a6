#include "engine/core/Scheduler.h"

#include <cassert>

namespace engine {
namespace {
Scheduler* current = nullptr;
}

Scheduler& Scheduler::Current() {
    assert(current && "No hay un motor en marcha: las tareas necesitan uno");
    return *current;
}

void Scheduler::SetCurrent(Scheduler* scheduler) { current = scheduler; }

WaitSeconds::~WaitSeconds() {
    if (scheduler_) scheduler_->Remove(*this);
}

void WaitSeconds::Suspend(std::coroutine_handle<> h, Task::promise_type* task) {
    task_ = task;
    Scheduler::Current().Add(*this, h);
}

WaitUntil::~WaitUntil() {
    if (scheduler_) scheduler_->Remove(*this);
}

void WaitUntil::Suspend(std::coroutine_handle<> h, Task::promise_type* task) {
    task_ = task;
    Scheduler::Current().Add(*this, h);
}

Scheduler::~Scheduler() {
    for (auto& [due, entry] : timed_) entry.first->scheduler_ = nullptr;
    for (WaitUntil* w : polled_)
        if (w) w->scheduler_ = nullptr;
}

void Scheduler::Add(WaitSeconds& w, std::coroutine_handle<> h) {
    w.scheduler_ = this;
    w.entry_ = timed_.emplace(std::make_pair(now_() + w.seconds_, nextSeq_++), std::make_pair(&w, h));
}

void Scheduler::Remove(WaitSeconds& w) {
    timed_.erase(w.entry_);
    w.scheduler_ = nullptr;
}

void Scheduler::Add(WaitUntil& w, std::coroutine_handle<> h) {
    w.scheduler_ = this;
    w.handle_ = h;
    w.frame_ = frame_;
    w.slot_ = polled_.size();
    polled_.push_back(&w);
    ++polledLive_;
}

void Scheduler::Remove(WaitUntil& w) {
    polled_[w.slot_] = nullptr;
    --polledLive_;
    w.scheduler_ = nullptr;
}

void Scheduler::BeginFrame(uint64_t frame) {
    frame_ = frame;
    seqLimit_ = nextSeq_;
}

void Scheduler::RunDue() {
    RunTimed();
    RunPolled();
}

void Scheduler::RunTimed() {
    // Waits begun during this frame have a sequence number of at least `limit`: they are left
    // for a later frame. After each resume the map may have changed, so look again from the top.
    const uint64_t limit = seqLimit_;
    const double now = now_();
    for (;;) {
        auto it = timed_.begin();
        while (it != timed_.end() && it->first.first <= now && it->first.second >= limit) ++it;
        if (it == timed_.end() || it->first.first > now) return;
        auto [waiter, handle] = it->second;
        timed_.erase(it);
        waiter->scheduler_ = nullptr;
        if (!waiter->task_ || waiter->task_->ChainAlive()) handle.resume();
    }
}

void Scheduler::RunPolled() {
    // Index loop: resuming a task may add waits (appended, checked next frame) or withdraw
    // others (their slot becomes null).
    for (size_t i = 0; i < polled_.size(); ++i) {
        WaitUntil* w = polled_[i];
        if (!w || w->frame_ == frame_) continue;
        // The predicate may read the owner of a broken chain: such a wait is dropped unasked.
        const bool alive = !w->task_ || w->task_->ChainAlive();
        if (alive && !w->done_()) continue;
        polled_[i] = nullptr;
        --polledLive_;
        w->scheduler_ = nullptr;
        if (alive) w->handle_.resume();
    }
    if (polledLive_ == polled_.size()) return;
    size_t kept = 0;
    for (WaitUntil* w : polled_) {
        if (!w) continue;
        w->slot_ = kept;
        polled_[kept++] = w;
    }
    polled_.resize(kept);
}

size_t Scheduler::PendingCount() const { return timed_.size() + polledLive_; }

} // namespace engine
