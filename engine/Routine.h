// Routine: a frame-spanning step sequence written as a C++20 coroutine.
//
//   Routine Blink() { eyes.SetActive(false); co_await WaitSeconds{0.1f}; eyes.SetActive(true); }
//   StartRoutine(Blink());
//
// A routine runs at once up to its first co_await, then resumes in the routine
// phase of later frames (after all frame steps). It may co_await WaitSeconds,
// NextFrame or another Routine (which then runs inside it). Routines belong to a
// component: they stop when its object is deactivated or it is destroyed, and go
// on while it is merely disabled. After every co_await an object the routine
// looked at may be gone: hold Handles, not pointers, across a wait.
//
// An exception that leaves a routine ends it, and it comes out of the co_await
// in the routine that awaited it, so none of the awaiting routine's later steps
// run unless it catches the exception with try/catch and carries on. What no
// routine catches ends the whole chain with one error line naming the owner.
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

struct RoutineTask;

class Routine {
public:
    struct promise_type;
    using CoHandle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(CoHandle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(CoHandle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    Routine() = default;
    explicit Routine(CoHandle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    // Awaiting a routine runs it to its end inside the awaiting one, and throws
    // there what ended it.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(CoHandle parent);
    void await_resume() const {
        if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
    }

    CoHandle Release() { return std::exchange(h_, {}); }

private:
    CoHandle h_;
};

// Resume in the first frame at least `seconds` of game time later (never the same frame).
struct WaitSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::CoHandle h) const;
    void await_resume() const noexcept {}
};

// Resume in the next frame's routine phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::CoHandle h) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
