#pragma once
#include <coroutine>
#include <cstdint>
#include <utility>

namespace engine {

struct RoutineEntry;

// A resumable routine (C++20 coroutine) run by the frame loop on behalf of a component:
//   Routine fade() { while (...) { ...; co_await nextFrame(); } }
// Inside one: co_await waitSeconds(t) (game time), co_await nextFrame(), co_await endOfFrame(),
// or co_await another Routine to run it to its end. Started with Component::startRoutine, which
// runs it at once up to its first wait.
class Routine {
public:
    enum class Wait { None, Seconds, NextFrame, EndOfFrame };

    struct promise_type {
        Wait wait = Wait::None;
        double resumeAt = 0;      // game time, for Wait::Seconds
        uint64_t waitFrame = 0;   // the frame in which the wait began
        RoutineEntry* entry = nullptr;
        std::coroutine_handle<promise_type> continuation;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { destroy(); handle_ = std::exchange(o.handle_, {}); }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() { destroy(); }

    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it inside the awaiting one, which resumes when it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    void destroy() { if (handle_) handle_.destroy(); handle_ = {}; }
    Handle handle_;
};

struct WaitAwaiter {
    Routine::Wait kind;
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// Waits this many seconds of game time; zero or less still yields until the next frame.
inline WaitAwaiter waitSeconds(double seconds) { return {Routine::Wait::Seconds, seconds}; }
inline WaitAwaiter nextFrame() { return {Routine::Wait::NextFrame, 0}; }
// Resumes after this frame has been updated and drawn, before its deferred destroys.
inline WaitAwaiter endOfFrame() { return {Routine::Wait::EndOfFrame, 0}; }

// Names a started routine so that it can be stopped; empty when the routine has ended.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
