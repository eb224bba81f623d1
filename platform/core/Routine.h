#pragma once
// Timed routines as C++20 coroutines: `Routine showStars(float wait) { co_await Wait(wait); ... }`.
// A routine belongs to the component that started it and dies with it.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace sc {

enum class WaitKind { None, GameTime, RealTime, NextFrame };

class Routine {
  public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double resumeAt = 0;          // s on the clock the wait counts on
        std::uint64_t waitFrame = 0;  // NextFrame: the frame the wait began in
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle release() { return std::exchange(handle_, {}); }

  private:
    Handle handle_;
};

namespace detail {
double routineClock(WaitKind kind);
std::uint64_t routineFrame();
}  // namespace detail

// co_await Wait(s): resume once s seconds of game time have passed (never while time scale is 0).
// The constructor lets clang 14, which lacks C++20's aggregate init with parentheses, take Wait(s).
struct Wait {
    explicit Wait(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = WaitKind::GameTime;
        h.promise().resumeAt = detail::routineClock(WaitKind::GameTime) + seconds;
    }
    void await_resume() const noexcept {}
};

// co_await WaitRealtime(s): resume after s seconds of real time, whatever the time scale.
struct WaitRealtime {
    explicit WaitRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = WaitKind::RealTime;
        h.promise().resumeAt = detail::routineClock(WaitKind::RealTime) + seconds;
    }
    void await_resume() const noexcept {}
};

// co_await NextFrame(): resume in the next frame's routine pass.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = WaitKind::NextFrame;
        h.promise().waitFrame = detail::routineFrame();
    }
    void await_resume() const noexcept {}
};

}  // namespace sc
