/*
 * Drives coroutines from start to the freeing of their frames. start() files an entry and steps it
 * to its first wait; resumeWaiting() later steps the entries whose wait is met, and finish()
 * passes control straight on to a parent awaiting the child. Routine code can start or stop
 * routines while it runs, so entries are found again by id after a resume, and dead ones stay in
 * the list until compact() runs with nothing on the running stack.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Behaviour.h"

namespace gw {

RoutineScheduler::~RoutineScheduler() { clear(); }

void RoutineScheduler::clear() {
    for (auto& r : routines_)
        if (r.h) r.h.destroy();
    routines_.clear();
}

RoutineScheduler::Entry* RoutineScheduler::find(CoroutineId id) {
    for (auto& r : routines_)
        if (r.id == id) return &r;
    return nullptr;
}

bool RoutineScheduler::running(CoroutineId id) const {
    return std::find(running_.begin(), running_.end(), id) != running_.end();
}

void RoutineScheduler::suspend(Routine::Handle h, WaitKind kind, double until) {
    auto& p = h.promise();
    p.wait = kind;
    p.until = until;
    p.suspendFrame = clocks_.frame;
}

// Starts the child inside the parent's own suspension. A child that ends before its first real
// wait makes this return false, and the parent goes straight on.
bool RoutineScheduler::awaitChild(Routine::Handle parent, Routine::ChildAwaiter& awaiter) {
    auto& pp = parent.promise();
    Entry* pe = find(pp.id);
    if (!pe || !pe->ownerRaw) {
        awaiter.child.destroy();
        return false;
    }
    pp.wait = WaitKind::Child;
    pp.child = 0;
    // While this is set, finish() will not step the parent, which is still in the middle of
    // suspending and must not be resumed yet.
    pe->inSuspend = true;
    const CoroutineId parentId = pp.id;
    awaiter.childId = start(*pe->ownerRaw, awaiter.child, parentId);
    // The scheduler's entry owns the child's frame from here on.
    awaiter.child = {};
    // start() may have grown the vector, which invalidates pe; pp stays valid because the promise
    // lives in the coroutine frame.
    pe = find(parentId);
    if (pe) pe->inSuspend = false;
    Entry* ce = awaiter.childId ? find(awaiter.childId) : nullptr;
    if (!ce || ce->dead) {
        pp.wait = WaitKind::None;
        return false;  // finished at once: carry on without suspending
    }
    pp.child = awaiter.childId;
    return true;
}

CoroutineId RoutineScheduler::start(Behaviour& owner, Routine::Handle h, CoroutineId parent) {
    const CoroutineId id = ++lastId_;
    h.promise().id = id;
    // The entry must be filed before the step, which looks it up by id. Ids begin at 1, leaving 0
    // to mean no parent.
    routines_.push_back({id, h, Ref<Behaviour>(&owner), &owner, parent});
    step(id);
    return id;
}

void RoutineScheduler::step(CoroutineId id) {
    Entry* r = find(id);
    if (!r || r->dead) return;
    Routine::Handle h = r->h;
    h.promise().wait = WaitKind::None;
    running_.push_back(id);
    h.resume();
    running_.pop_back();
    r = find(id);  // the vector may have grown while it ran
    if (!r) return;
    if (r->dead) {
        // Stopped from inside itself: its frame could only be freed now.
        if (r->h) r->h.destroy();
        r->h = {};
        return;
    }
    if (h.done()) finish(id);
}

void RoutineScheduler::finish(CoroutineId id) {
    Entry* r = find(id);
    if (!r) return;
    if (r->h) r->h.destroy();
    r->h = {};
    r->dead = true;
    dirty_ = true;
    // Read before the parent is stepped, since that can grow the vector and invalidate r.
    const CoroutineId parent = r->parent;
    if (!parent) return;
    Entry* p = find(parent);
    if (!p || p->dead || p->inSuspend) return;
    auto& pp = p->h.promise();
    if (pp.wait == WaitKind::Child && pp.child == id) step(parent);
}

void RoutineScheduler::stop(CoroutineId id) {
    Entry* r = find(id);
    if (!r || r->dead) return;
    r->dead = true;
    dirty_ = true;
    // A running routine keeps its handle, and step() frees the frame once resume() returns;
    // destroying it here would pull the frame from under its own code.
    if (!running(id) && r->h) {
        r->h.destroy();
        r->h = {};
    }
    // Children awaited by a stopped routine stop with it.
    std::vector<CoroutineId> children;
    for (const auto& c : routines_)
        if (c.parent == id && !c.dead) children.push_back(c.id);
    for (CoroutineId c : children) stop(c);
}

void RoutineScheduler::stopAllOf(const Behaviour& owner) {
    // Ids are collected first because stopping one routine can also stop its children; a child met
    // again later is already dead and stop() returns at once.
    std::vector<CoroutineId> ids;
    for (const auto& r : routines_)
        if (r.ownerRaw == &owner && !r.dead) ids.push_back(r.id);
    for (CoroutineId id : ids) stop(id);
}

void RoutineScheduler::resumeWaiting(Wake wake) {
    const bool endOfFrame = wake == Wake::EndOfFrame, fixedStep = wake == Wake::FixedStep;
    const bool inFrame = wake == Wake::Frame;
    // Routines started during this pass land beyond n and are not visited until a later one.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        if (i >= routines_.size()) break;
        Entry& r = routines_[i];
        if (r.dead || !r.h) continue;
        const auto& p = r.h.promise();
        bool ready = false;
        // A wait begun in frame 10 is first ready in frame 11, so a loop that yields each turn
        // runs once per frame. Operation waits skip this test and may resume in the same frame.
        const bool later = clocks_.frame > p.suspendFrame;
        switch (p.wait) {
            case WaitKind::EndOfFrame: ready = endOfFrame; break;
            case WaitKind::FixedStep: ready = fixedStep; break;
            case WaitKind::NextFrame: ready = inFrame && later; break;
            // The tolerance absorbs rounding in summed clocks: ten steps of 0.1 add up to just
            // under 1.0 and still satisfy a wait until 1.0.
            case WaitKind::ScaledTime: ready = inFrame && later && clocks_.time + 1e-9 >= p.until; break;
            case WaitKind::RealTime: ready = inFrame && later && clocks_.realtime + 1e-9 >= p.until; break;
            case WaitKind::Predicate: ready = inFrame && later && p.predicate && p.predicate(); break;
            case WaitKind::Operation: ready = inFrame && (!p.operation || p.operation->isDone()); break;
            case WaitKind::None:
            case WaitKind::Child: break;
        }
        if (ready) step(r.id);
    }
    compact();
}

void RoutineScheduler::compact() {
    // Erasing while a routine runs would shift the entries under resumeWaiting()'s index and drop
    // a finished child that awaitChild() has yet to look up.
    if (!dirty_ || !running_.empty()) return;
    std::erase_if(routines_, [](const Entry& r) { return r.dead && !r.h; });
    dirty_ = false;
}

}  // namespace gw
