#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Weakable.h"

namespace engine {

// A cooperative task: a lazy, move-only C++20 coroutine that owns its frame. Destroying the
// Task destroys the frame, so everything the coroutine holds is released on every path.
// `co_await` another Task runs it and resumes the awaiting one when it has finished.
//
// A member coroutine of a component (or of anything a Ref may point to) is owned by it. A chain
// of tasks awaiting one another is alive only while every owner on it is: once one is gone,
// nothing on the chain resumes again (the wait that would resume it is dropped and the top-level
// task counts as done), so a task awaited from another component's coroutine never runs on in
// a destroyed component.
class [[nodiscard]] Task {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;
        std::exception_ptr exception;
        std::shared_ptr<const WeakLink> owner;
        const Weakable* ownerObject = nullptr;  // read only while `owner` is alive, for the log
        promise_type* parent = nullptr;  // the task awaiting this one
        bool abandoned = false;          // a top-level task whose chain lost an owner

        promise_type() = default;
        // The first parameter of a member coroutine is its object.
        template <class Self, class... Args>
        explicit promise_type(Self& self, Args&...) {
            if constexpr (std::is_base_of_v<Weakable, std::remove_cvref_t<Self>>) {
                owner = self.Link();
                ownerObject = &self;
            }
        }

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        // Whether every owner from this task up to its top-level task is still there; when one
        // is not, the top-level task is marked abandoned.
        bool ChainAlive() {
            promise_type* top = this;
            bool alive = true;
            for (promise_type* p = this; p; p = p->parent) {
                if (p->owner && !p->owner->alive) alive = false;
                top = p;
            }
            if (!alive) top->abandoned = true;
            return alive;
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    // Runs a top-level task up to its first suspension. A failure of a top-level task is
    // logged as an error when it ends.
    void Start() {
        if (!Done()) handle_.resume();
    }
    bool Valid() const { return static_cast<bool>(handle_); }
    // Finished, or abandoned because an owner on its chain is gone.
    bool Done() const { return !handle_ || handle_.done() || handle_.promise().abandoned; }
    std::exception_ptr Exception() const { return handle_ ? handle_.promise().exception : nullptr; }

    // Awaiting a nested task.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> awaiting) noexcept {
        handle_.promise().continuation = awaiting;
        if constexpr (std::is_same_v<P, promise_type>) handle_.promise().parent = &awaiting.promise();
        return handle_;
    }
    void await_resume() const {
        if (handle_ && handle_.promise().exception) std::rethrow_exception(handle_.promise().exception);
    }

private:
    explicit Task(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) std::exchange(handle_, {}).destroy();
    }

    Handle handle_;
};

} // namespace engine
