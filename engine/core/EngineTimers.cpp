// Timed calls: a binary heap of due times over a slot table of records, so
// scheduling and firing stay cheap and cancelling is a flag.
#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace gw {
namespace {

// The generation fills the high 32 bits and the slot the low 32: slot 3 with generation 2 gives
// 8589934595. Once a slot is reused, ids from its earlier use no longer match.
constexpr TimerId makeId(uint32_t slot, uint32_t gen) { return (uint64_t(gen) << 32) | slot; }
constexpr uint32_t slotOf(TimerId id) { return uint32_t(id & 0xffffffffu); }
constexpr uint32_t genOf(TimerId id) { return uint32_t(id >> 32); }

// The standard heap functions keep the greatest element in front, so ordering by later puts the
// earliest due time there. Equal times fall back to seq, which fires them in the order they were
// scheduled.
struct Later {
    template <class E>
    bool operator()(const E& a, const E& b) const {
        return a.due != b.due ? a.due > b.due : a.seq > b.seq;
    }
};

}  // namespace

// Gives null for a cancelled timer and for an id whose slot has moved on to another generation.
Engine::TimerRecord* Engine::timerRecord(TimerId id) {
    const uint32_t slot = slotOf(id);
    if (slot >= timers_.size()) return nullptr;
    TimerRecord& r = timers_[slot];
    return (r.live && r.gen == genOf(id)) ? &r : nullptr;
}

TimerId Engine::schedule(Behaviour* owner, std::string_view op, const MethodTable::Entry* entry,
                         std::function<void()> fn, double delay, double period) {
    uint32_t slot;
    if (!freeTimers_.empty()) {
        slot = freeTimers_.back();
        freeTimers_.pop_back();
    } else {
        slot = uint32_t(timers_.size());
        timers_.emplace_back();
    }
    TimerRecord& r = timers_[slot];
    r.live = true;
    // Kept apart from the reference, so that a timer without an owner can be told from one whose
    // owner has died.
    r.ownerless = owner == nullptr;
    r.owner.reset(owner);
    r.op.assign(op);
    r.entry = entry;
    r.fn = std::move(fn);
    r.period = period;
    const TimerId id = makeId(slot, r.gen);
    // A negative delay counts as 0. A timer added with no delay while runTimers is looping is
    // already due and fires in that same loop.
    timerHeap_.push_back({time_ + std::max(0.0, delay), ++timerSeq_, id});
    std::push_heap(timerHeap_.begin(), timerHeap_.end(), Later{});
    return id;
}

void Engine::cancelTimer(TimerId id) {
    if (TimerRecord* r = timerRecord(id)) {
        r->live = false;
        // Lets go of whatever the function captured now rather than at the due time.
        r->fn = nullptr;
        // The heap entry is dropped when it comes due; the slot is freed then.
    }
}

// Scans every slot, so the cost grows with the table and not with the owner's own timers.
// Ownerless timers never match, and op is ignored when anyOp is set.
void Engine::cancelTimers(const Behaviour& owner, std::string_view op, bool anyOp) {
    for (auto& r : timers_)
        if (r.live && !r.ownerless && r.owner.get() == &owner && (anyOp || r.op == op)) {
            r.live = false;
            r.fn = nullptr;
        }
}

bool Engine::hasTimer(const Behaviour& owner, std::string_view op, bool anyOp) const {
    for (const auto& r : timers_)
        if (r.live && !r.ownerless && r.owner.get() == &owner && (anyOp || r.op == op)) return true;
    return false;
}

void Engine::runTimers() {
    // Each call is taken out of the heap before it runs, so it may schedule
    // or cancel anything, itself included.
    while (!timerHeap_.empty() && timerHeap_.front().due <= time_ + 1e-9) {
        std::pop_heap(timerHeap_.begin(), timerHeap_.end(), Later{});
        const HeapEntry due = timerHeap_.back();
        timerHeap_.pop_back();
        const uint32_t slot = slotOf(due.id);
        if (slot >= timers_.size() || timers_[slot].gen != genOf(due.id)) continue;
        // Call it only once the slot's heap entry is gone, as the slot can be handed out again
        // right after. The raised generation outdates old ids, and 0 is skipped when the counter
        // wraps.
        auto release = [this, slot] {
            TimerRecord& r = timers_[slot];
            r.live = false;
            r.fn = nullptr;
            r.owner.reset();
            if (++r.gen == 0) r.gen = 1;
            freeTimers_.push_back(slot);
        };
        if (!timers_[slot].live) {
            release();
            continue;
        }
        Behaviour* owner = timers_[slot].owner.get();
        if (!timers_[slot].ownerless && !owner) {
            release();  // died with its component
            continue;
        }
        const bool repeating = timers_[slot].period > 0;
        if (timers_[slot].entry) {
            const MethodTable::Entry* entry = timers_[slot].entry;
            // A one-shot timer gives up its slot before the call, so the callee may reuse it and
            // IsInvoking no longer counts it. Everything the call needs has been copied out by
            // then.
            if (!repeating) release();
            entry->call(*owner, Arg{});
        } else {
            // A repeating function is copied because cancelling from inside the call clears the
            // stored one while it would still be executing.
            std::function<void()> fn = repeating ? timers_[slot].fn : std::move(timers_[slot].fn);
            if (!repeating) release();
            if (fn) fn();
        }
        if (repeating) {
            // Read afresh by index, since the call may have grown timers_. The next due time
            // builds on the last one and not on time_, so late frames don't add up to drift.
            if (timers_[slot].live && timers_[slot].gen == genOf(due.id)) {
                timerHeap_.push_back({due.due + timers_[slot].period, ++timerSeq_, due.id});
                std::push_heap(timerHeap_.begin(), timerHeap_.end(), Later{});
            } else if (timers_[slot].gen == genOf(due.id)) {
                // Cancelled during its own call: its heap entry is already gone, so no later pass
                // would free the slot.
                release();
            }
        }
    }
}

// Behaviour's timed calls forward here.

void Behaviour::Invoke(std::string_view op, float delay) {
    // The name is resolved here, so an unknown one is reported at the call and not when the time
    // comes.
    const MethodTable::Entry* e = methods().find(op);
    if (!e) {
        Log::errorf("Trying to Invoke method: {}.{} couldn't be called.", typeName(), op);
        return;
    }
    Engine::current().schedule(this, op, e, nullptr, delay, 0);
}

void Behaviour::InvokeRepeating(std::string_view op, float delay, float period) {
    const MethodTable::Entry* e = methods().find(op);
    if (!e) {
        Log::errorf("Trying to Invoke method: {}.{} couldn't be called.", typeName(), op);
        return;
    }
    if (period <= 0) {
        Log::errorf("InvokeRepeating {}.{} needs a period above 0; called once", typeName(), op);
        // A period of 0 is what marks a timer as one-shot.
        period = 0;
    }
    Engine::current().schedule(this, op, e, nullptr, delay, period);
}

TimerId Behaviour::InvokeAfter(float delay, std::function<void()> fn, float period) {
    return Engine::current().schedule(this, {}, nullptr, std::move(fn), delay, std::max(0.f, period));
}

// Also cancels this behaviour's InvokeAfter timers, which carry no operation name.
void Behaviour::CancelInvoke() {
    if (Engine::exists()) Engine::current().cancelTimers(*this, {}, true);
}

void Behaviour::CancelInvoke(std::string_view op) {
    if (Engine::exists()) Engine::current().cancelTimers(*this, op, false);
}

void Behaviour::CancelTimer(TimerId id) {
    if (Engine::exists()) Engine::current().cancelTimer(id);
}

bool Behaviour::IsInvoking(std::string_view op) const {
    return Engine::exists() && Engine::current().hasTimer(*this, op, false);
}

bool Behaviour::IsInvoking() const { return Engine::exists() && Engine::current().hasTimer(*this, {}, true); }

}  // namespace gw
