#include "engine/core/Coroutine.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace gw {

namespace detail {

void suspendOn(Routine::Handle h, WaitKind kind, double until) {
    if (Engine::exists()) Engine::current().routines().suspend(h, kind, until);
}

double scaledNow() { return Engine::exists() ? Engine::current().routines().scaledNow() : 0; }
double realNow() { return Engine::exists() ? Engine::current().routines().realNow() : 0; }

}  // namespace detail

void Routine::promise_type::unhandled_exception() {
    // Game code does not throw; if a library does, the routine ends and the
    // game goes on.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::errorf("Routine ended by an exception: {}", e.what());
    } catch (...) {
        Log::error("Routine ended by an unknown exception");
    }
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    return Engine::current().routines().awaitChild(parent, *this);
}

}  // namespace gw
