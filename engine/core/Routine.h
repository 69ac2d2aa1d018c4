#pragma once
// Routines: C++20 coroutines owned by a component and resumed by the main loop.
//   engine::Routine Blink() { while (true) { Toggle(); co_await engine::Seconds(0.5f); } }
//   StartRoutine(Blink(), "blink");
// A routine may co_await another Routine, which runs to completion first.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/BlockPool.h"

namespace engine {

class [[nodiscard]] Routine {
public:
    // Frames come from the block pool: routines start and end all race long.
    struct promise_type : PooledObject {
        std::coroutine_handle<> continuation;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto next = h.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    // Awaiting a routine runs it as a sub-routine of the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
        handle_.promise().continuation = parent;
        return handle_;
    }
    void await_resume() const noexcept {}

    std::coroutine_handle<promise_type> Release() { return std::exchange(handle_, {}); }
    bool Valid() const { return static_cast<bool>(handle_); }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    std::coroutine_handle<promise_type> handle_;
};

// Identifies a started routine; reads as not running once it ends.
struct RoutineId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(const RoutineId&, const RoutineId&) = default;
};

enum class WaitKind { None, NextFrame, NextFixedStep, Seconds, Until };

namespace detail {
// Records what the running routine waits for; used by the awaitables below.
void SuspendCurrent(std::coroutine_handle<> leaf, WaitKind kind, float seconds, std::function<bool()> predicate);
}  // namespace detail

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const { detail::SuspendCurrent(h, WaitKind::NextFrame, 0, {}); }
    void await_resume() const noexcept {}
};

struct NextFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const {
        detail::SuspendCurrent(h, WaitKind::NextFixedStep, 0, {});
    }
    void await_resume() const noexcept {}
};

// Seconds of game time (frame time; a race's pause is the race's own business).
struct Seconds {
    float seconds;
    explicit Seconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const {
        detail::SuspendCurrent(h, WaitKind::Seconds, seconds, {});
    }
    void await_resume() const noexcept {}
};

// Checked once a frame after Update; resumes the first frame it holds.
struct Until {
    std::function<bool()> predicate;
    explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return predicate && predicate(); }
    void await_suspend(std::coroutine_handle<> h) {
        detail::SuspendCurrent(h, WaitKind::Until, 0, std::move(predicate));
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
