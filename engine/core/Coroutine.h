#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace gw {

using CoroutineId = uint64_t;

// Anything a routine can wait on to finish: a background scene load, a web request.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool isDone() const = 0;
    virtual float progress() const { return isDone() ? 1.f : 0.f; }
};

enum class WaitKind : uint8_t { None, NextFrame, EndOfFrame, FixedStep, ScaledTime, RealTime, Predicate, Operation, Child };

// A routine owned by a behaviour: a C++20 coroutine that awaits the waits below.
class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0;
        int64_t suspendFrame = 0;
        std::function<bool()> predicate;
        std::shared_ptr<AsyncOperation> operation;
        CoroutineId child = 0;
        CoroutineId id = 0;  // set by the scheduler when started

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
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

    Handle release() { return std::exchange(h_, {}); }
    explicit operator bool() const { return bool(h_); }

    // `co_await child()` runs the child as a routine of the same owner and
    // resumes when it has finished.
    struct ChildAwaiter {
        Handle child;
        CoroutineId childId = 0;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{release()}; }

private:
    Handle h_;
};

namespace detail {
// Shared by the simple waits: record what to wait for, then suspend.
void suspendOn(Routine::Handle h, WaitKind kind, double until = 0);
double scaledNow();
double realNow();
}  // namespace detail

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::suspendOn(h, WaitKind::NextFrame); }
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::suspendOn(h, WaitKind::EndOfFrame); }
    void await_resume() const noexcept {}
};

struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::suspendOn(h, WaitKind::FixedStep); }
    void await_resume() const noexcept {}
};

// Scaled game seconds: frozen while the time scale is 0.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::suspendOn(h, WaitKind::ScaledTime, detail::scaledNow() + seconds); }
    void await_resume() const noexcept {}
};

// Real seconds: go on while the game is paused.
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::suspendOn(h, WaitKind::RealTime, detail::realNow() + seconds); }
    void await_resume() const noexcept {}
};

// Checked once a frame after the updates, starting with the next frame.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) {
        h.promise().predicate = std::move(predicate);
        detail::suspendOn(h, WaitKind::Predicate);
    }
    void await_resume() const noexcept {}
};

// A background operation such as a scene load or a web request.
struct WaitFor {
    std::shared_ptr<AsyncOperation> operation;
    bool await_ready() const { return !operation || operation->isDone(); }
    void await_suspend(Routine::Handle h) {
        h.promise().operation = operation;
        detail::suspendOn(h, WaitKind::Operation);
    }
    void await_resume() const noexcept {}
};

}  // namespace gw
