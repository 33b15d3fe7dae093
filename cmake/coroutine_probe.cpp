// Fails (exit 1) on compilers that destroy temporaries of a co_await
// expression twice, as GCC 12 does; the engine's waits rely on that not happening.
#include <coroutine>
#include <functional>

namespace {
// Trackers constructed minus trackers destroyed. It ends at 0 when each is destroyed exactly once;
// a second destruction drives it to -1.
int live = 0;
struct Tracker {
    Tracker() { ++live; }
    // Declaring this suppresses the implicit move constructor, so moves land here and are counted
    // too.
    Tracker(const Tracker&) { ++live; }
    ~Tracker() { --live; }
};
struct Task {
    struct promise_type {
        Task get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Suspending at the end keeps the frame alive, so run can still ask done() and must
        // destroy it itself; Task has no destructor to do so.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> h;
};
struct Waiter {
    std::function<bool()> fn;
    bool await_ready() { return false; }
    void await_suspend(std::coroutine_handle<>) {}
    void await_resume() {}
};
struct Held {
    Tracker t;
    bool await_ready() { return false; }
    void await_suspend(std::coroutine_handle<>) {}
    void await_resume() {}
};
Task lambdaTemporary() {
    Tracker x;
    co_await Waiter{[x] { return true; }};
}
Task aggregateTemporary() { co_await Held{Tracker()}; }
int run(Task (*f)()) {
    live = 0;
    Task t = f();
    while (!t.h.done()) t.h.resume();
    t.h.destroy();
    return live;
}
}  // namespace

int main() { return run(lambdaTemporary) == 0 && run(aggregateTemporary) == 0 ? 0 : 1; }
