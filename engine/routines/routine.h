#pragma once
#include <coroutine>
#include <exception>
#include <utility>

namespace eng {

// What a suspended routine is waiting for. The runner counts `remaining` down with the matching clock.
struct RoutineWait {
    enum class Kind { NextFrame, GameSeconds, RealSeconds };
    Kind kind = Kind::NextFrame;
    float remaining = 0.0f;
};

// A C++20 coroutine run by the engine on behalf of one component (Component::startRoutine).
// It runs synchronously up to its first co_await, then is resumed at most once per frame in the
// routines phase, from the frame after the one it was started in (its waits count from there). It is cancelled when its component is disabled, deactivated or destroyed, so a
// routine may freely use its component's members.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }  // per-frame code never throws
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    Handle release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return bool(handle_); }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = wait; }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits `seconds` of game time: stands still while the time scale is 0. Resumes in the first frame in
// which the waited time is used up; the overshoot is not carried into the next wait.
inline detail::WaitAwaiter waitSeconds(float seconds) { return {{RoutineWait::Kind::GameSeconds, seconds}}; }
// Waits `seconds` of real time, independent of the time scale.
inline detail::WaitAwaiter waitRealSeconds(float seconds) { return {{RoutineWait::Kind::RealSeconds, seconds}}; }
// Resumes in the next frame.
inline detail::WaitAwaiter nextFrame() { return {{RoutineWait::Kind::NextFrame, 0.0f}}; }

// Identifies one started routine, to stop it alone.
struct RoutineId {
    unsigned long long value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const RoutineId&) const = default;
};

}  // namespace eng
