// Routines: C++20 coroutines owned by behaviours, resumed at the frame steps
// their waits name.
#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace gw {

namespace detail {

// Stamps the promise with the frame as well as the wait, because resumeWaiting compares the two. A
// next-frame, timed or predicate wait made in frame 7 can't be met until frameCount_ has passed 7.
void suspendOn(Routine::Handle h, WaitKind kind, double until) {
    auto& p = h.promise();
    p.wait = kind;
    p.until = until;
    p.suspendFrame = Engine::exists() ? Engine::current().frameCount_ : 0;
}

double scaledNow() { return Engine::exists() ? Engine::current().time_ : 0; }
double realNow() { return Engine::exists() ? Engine::current().realtime_ : 0; }

}  // namespace detail

void Routine::promise_type::unhandled_exception() {
    // Game code does not throw; if a library does, the routine ends and the
    // game goes on.
    try {
        // Rethrows the exception in flight so that the catch clauses below can sort it by type.
        throw;
    } catch (const std::exception& e) {
        Log::errorf("Routine ended by an exception: {}", e.what());
    } catch (...) {
        Log::error("Routine ended by an unknown exception");
    }
}

// Starts the awaited child at once, inside the parent's own suspension. Returning false lets the
// parent run straight on, and true leaves it suspended until finishRoutine sees the child end.
bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    Engine& e = Engine::current();
    auto& pp = parent.promise();
    Engine::RoutineEntry* pe = e.routine(pp.id);
    // The child's frame still belongs to this awaiter here, so it has to be freed before the
    // parent carries on.
    if (!pe || !pe->ownerRaw) {
        child.destroy();
        return false;
    }
    pp.wait = WaitKind::Child;
    pp.child = 0;
    // The child may run to its end inside startRoutine. This flag makes finishRoutine leave the
    // parent alone in that case, as resuming it from within its own await_suspend would re-enter
    // it.
    pe->inSuspend = true;
    const CoroutineId parentId = pp.id;
    childId = e.startRoutine(*pe->ownerRaw, child, parentId);
    child = {};
    // Looked up again because startRoutine adds to routines_, which can move every entry.
    pe = e.routine(parentId);
    if (pe) pe->inSuspend = false;
    Engine::RoutineEntry* ce = childId ? e.routine(childId) : nullptr;
    if (!ce || ce->dead) {
        pp.wait = WaitKind::None;
        return false;  // finished at once: carry on without suspending
    }
    pp.child = childId;
    return true;
}

// Takes the frame out of the Routine, so each path from here must destroy it or hand it to
// startRoutine. Returns 0 when nothing was started.
CoroutineId Behaviour::StartCoroutine(Routine r) {
    Routine::Handle h = r.release();
    if (!h) return 0;
    if (!gameObject() || !gameObject()->activeInHierarchy()) {
        Log::errorf("Coroutine couldn't be started because the game object '{}' is inactive!",
                    gameObject() ? gameObject()->name : std::string("?"));
        h.destroy();
        return 0;
    }
    return Engine::current().startRoutine(*this, h, 0);
}

void Behaviour::StopCoroutine(CoroutineId id) {
    if (Engine::exists() && id) Engine::current().stopRoutine(id);
}

void Behaviour::StopAllCoroutines() {
    if (Engine::exists()) Engine::current().stopRoutinesOf(*this);
}

// The pointer holds only until routines_ grows or is compacted, so look the id up again after
// running any routine.
Engine::RoutineEntry* Engine::routine(CoroutineId id) {
    for (auto& r : routines_)
        if (r.id == id) return &r;
    return nullptr;
}

bool Engine::routineRunning(CoroutineId id) const {
    return std::find(runningRoutines_.begin(), runningRoutines_.end(), id) != runningRoutines_.end();
}

// Runs the routine up to its first wait before returning, so the id handed back may belong to one
// that has already finished.
CoroutineId Engine::startRoutine(Behaviour& owner, Routine::Handle h, CoroutineId parent) {
    const CoroutineId id = ++lastRoutineId_;
    // Must be set before the first resume: a routine that awaits a child finds its own entry
    // through this id.
    h.promise().id = id;
    routines_.push_back({id, h, Ref<Behaviour>(&owner), &owner, parent});
    stepRoutine(id);
    return id;
}

void Engine::stepRoutine(CoroutineId id) {
    RoutineEntry* r = routine(id);
    if (!r || r->dead) return;
    Routine::Handle h = r->h;
    h.promise().wait = WaitKind::None;
    // Works as a stack, since a running routine can start or wake others. stopRoutine reads it to
    // avoid freeing a frame that is still executing.
    runningRoutines_.push_back(id);
    h.resume();
    runningRoutines_.pop_back();
    r = routine(id);  // the vector may have grown while it ran
    if (!r) return;
    if (r->dead) {
        // Stopped from inside itself: its frame could only be freed now.
        if (r->h) r->h.destroy();
        r->h = {};
        return;
    }
    if (h.done()) finishRoutine(id);
}

// Frees the frame, then resumes the parent if it waits for exactly this child. If that parent ends
// too, stepRoutine comes back here for it, so a chain of awaits unwinds in one go.
void Engine::finishRoutine(CoroutineId id) {
    RoutineEntry* r = routine(id);
    if (!r) return;
    if (r->h) r->h.destroy();
    r->h = {};
    r->dead = true;
    routinesDirty_ = true;
    const CoroutineId parent = r->parent;
    if (!parent) return;
    RoutineEntry* p = routine(parent);
    if (!p || p->dead || p->inSuspend) return;
    auto& pp = p->h.promise();
    if (pp.wait == WaitKind::Child && pp.child == id) stepRoutine(parent);
}

void Engine::stopRoutine(CoroutineId id) {
    RoutineEntry* r = routine(id);
    if (!r || r->dead) return;
    // Marked before anything is destroyed, so a second stop of the same id returns early. A
    // routine that is running keeps its frame until stepRoutine gets control back.
    r->dead = true;
    routinesDirty_ = true;
    if (!routineRunning(id) && r->h) {
        r->h.destroy();
        r->h = {};
    }
    // Children awaited by a stopped routine stop with it.
    std::vector<CoroutineId> children;
    for (const auto& c : routines_)
        if (c.parent == id && !c.dead) children.push_back(c.id);
    // Works on collected ids because destroying a frame runs the destructors of its locals, which
    // must not disturb a loop over routines_.
    for (CoroutineId c : children) stopRoutine(c);
}

void Engine::stopRoutinesOf(const Behaviour& owner) {
    std::vector<CoroutineId> ids;
    for (const auto& r : routines_)
        if (r.ownerRaw == &owner && !r.dead) ids.push_back(r.id);
    for (CoroutineId id : ids) stopRoutine(id);
}

void Engine::resumeWaiting(bool endOfFrame, bool fixedStep) {
    // Routines started during this pass lie beyond n and are left for a later one.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        if (i >= routines_.size()) break;
        RoutineEntry& r = routines_[i];
        if (r.dead || !r.h) continue;
        const auto& p = r.h.promise();
        bool ready = false;
        // Keeps a wait made this frame from being met in the same frame. End-of-frame and
        // fixed-step waits skip this test and can be met in the frame that made them.
        const bool later = frameCount_ > p.suspendFrame;
        switch (p.wait) {
            case WaitKind::EndOfFrame: ready = endOfFrame; break;
            case WaitKind::FixedStep: ready = fixedStep; break;
            case WaitKind::NextFrame: ready = !endOfFrame && !fixedStep && later; break;
            // The margin absorbs rounding: with until at 2.0, a time_ of 1.9999999995 already
            // counts.
            case WaitKind::ScaledTime: ready = !endOfFrame && !fixedStep && later && time_ + 1e-9 >= p.until; break;
            case WaitKind::RealTime: ready = !endOfFrame && !fixedStep && later && realtime_ + 1e-9 >= p.until; break;
            case WaitKind::Predicate: ready = !endOfFrame && !fixedStep && later && p.predicate && p.predicate(); break;
            case WaitKind::Operation:
                ready = !endOfFrame && !fixedStep && (!p.operation || p.operation->isDone());
                break;
            case WaitKind::None:
            // Not polled: finishRoutine resumes a parent that waits for a child.
            case WaitKind::Child: break;
        }
        if (ready) stepRoutine(r.id);
    }
    if (routinesDirty_ && runningRoutines_.empty()) compactRoutines();
}

void Engine::compactRoutines() {
    // A dead entry that still has a handle is one whose frame is executing, so it stays until
    // stepRoutine has freed it.
    std::erase_if(routines_, [](const RoutineEntry& r) { return r.dead && !r.h; });
    routinesDirty_ = false;
}

}  // namespace gw
