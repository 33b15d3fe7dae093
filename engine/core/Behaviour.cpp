/*
 * A behaviour holds its flags and its update slot, while the current engine does the work: it runs
 * the hooks, keeps timed calls in its timer queue and resumes routines in its scheduler. Calls
 * that cancel or ask do nothing, or answer false, when no engine exists; scheduling a call or
 * starting a routine needs one.
 */
#include "engine/core/Behaviour.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace gw {

Behaviour::~Behaviour() {
    // Normally removal already took it off the lists; this covers objects
    // freed with their engine.
    if (Engine::exists()) {
        Engine& e = Engine::current();
        if (updateIndex_ >= 0) e.removeFromUpdate(*this);
        e.routines().stopAllOf(*this);
    }
}

void Behaviour::enabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // On an inactive object this runs no OnEnable; the flag is read again when the object becomes
    // active.
    if (gameObject() && Engine::exists()) Engine::current().syncComponent(*this);
}

// Covers the object's activity as well as the flag: true from just before OnEnable until just
// before OnDisable.
bool Behaviour::isActiveAndEnabled() const { return enabledCalled_; }

// Timed calls, kept by the engine's timer queue.

void Behaviour::Invoke(std::string_view op, float delay) {
    // The name is looked up now, so a wrong one is logged here and nothing is scheduled.
    const MethodTable::Entry* e = methods().find(op);
    if (!e) {
        Log::errorf("Trying to Invoke method: {}.{} couldn't be called.", typeName(), op);
        return;
    }
    Engine::current().timers().schedule(this, op, e, nullptr, delay, 0);
}

void Behaviour::InvokeRepeating(std::string_view op, float delay, float period) {
    const MethodTable::Entry* e = methods().find(op);
    if (!e) {
        Log::errorf("Trying to Invoke method: {}.{} couldn't be called.", typeName(), op);
        return;
    }
    // Zero and negative periods fall back to a single call, the same period of 0 that Invoke
    // passes.
    if (period <= 0) {
        Log::errorf("InvokeRepeating {}.{} needs a period above 0; called once", typeName(), op);
        period = 0;
    }
    Engine::current().timers().schedule(this, op, e, nullptr, delay, period);
}

TimerId Behaviour::InvokeAfter(float delay, std::function<void()> fn, float period) {
    return Engine::current().timers().schedule(this, {}, nullptr, std::move(fn), delay, std::max(0.f, period));
}

void Behaviour::CancelInvoke() {
    if (Engine::exists()) Engine::current().timers().cancelAll(*this, {}, true);
}

void Behaviour::CancelInvoke(std::string_view op) {
    if (Engine::exists()) Engine::current().timers().cancelAll(*this, op, false);
}

void Behaviour::CancelTimer(TimerId id) {
    if (Engine::exists()) Engine::current().timers().cancel(id);
}

bool Behaviour::IsInvoking(std::string_view op) const {
    return Engine::exists() && Engine::current().timers().has(*this, op, false);
}

bool Behaviour::IsInvoking() const { return Engine::exists() && Engine::current().timers().has(*this, {}, true); }

// Routines, run by the engine's scheduler.

CoroutineId Behaviour::StartCoroutine(Routine r) {
    // The handle has left r, so each path below must destroy it or hand it to the scheduler.
    Routine::Handle h = r.release();
    if (!h) return 0;
    // Tests the object, not the enabled flag: a disabled behaviour on an active object may start
    // routines.
    if (!gameObject() || !gameObject()->activeInHierarchy()) {
        Log::errorf("Coroutine couldn't be started because the game object '{}' is inactive!",
                    gameObject() ? gameObject()->name : std::string("?"));
        // A routine is created suspended, so none of its body has run yet.
        h.destroy();
        return 0;
    }
    return Engine::current().routines().start(*this, h);
}

void Behaviour::StopCoroutine(CoroutineId id) {
    // Id 0 is what a refused start returned; stopping it is a no-op.
    if (Engine::exists() && id) Engine::current().routines().stop(id);
}

void Behaviour::StopAllCoroutines() {
    if (Engine::exists()) Engine::current().routines().stopAllOf(*this);
}

}  // namespace gw
