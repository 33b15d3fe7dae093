/*
 * Runs delayed and repeating calls in order of due time. schedule() fills a slot in the record
 * table and pushes a heap entry that refers to it by id; runDue() pops entries as the clock passes
 * them and checks the id against the slot before calling. Cancelling only marks the record, so a
 * slot goes back to the free list when its heap entry is popped.
 */
#include "engine/core/TimerQueue.h"

#include <algorithm>

namespace gw {
namespace {

// The generation sits in the high half and the slot in the low: slot 3, generation 1 gives
// 0x100000003.
constexpr TimerId makeId(uint32_t slot, uint32_t gen) { return (uint64_t(gen) << 32) | slot; }
constexpr uint32_t slotOf(TimerId id) { return uint32_t(id & 0xffffffffu); }
constexpr uint32_t genOf(TimerId id) { return uint32_t(id >> 32); }

struct Later {
    template <class E>
    bool operator()(const E& a, const E& b) const {
        // The standard heap keeps its largest element in front, so the comparison is reversed to
        // bring up the earliest. Equal times run in the order they were pushed.
        return a.due != b.due ? a.due > b.due : a.seq > b.seq;
    }
};

}  // namespace

TimerQueue::Record* TimerQueue::record(TimerId id) {
    const uint32_t slot = slotOf(id);
    if (slot >= records_.size()) return nullptr;
    Record& r = records_[slot];
    return (r.live && r.gen == genOf(id)) ? &r : nullptr;
}

void TimerQueue::push(double due, TimerId id) {
    heap_.push_back({due, ++seq_, id});
    std::push_heap(heap_.begin(), heap_.end(), Later{});
}

TimerId TimerQueue::schedule(Behaviour* owner, std::string_view op, const MethodTable::Entry* entry,
                             std::function<void()> fn, double delay, double period) {
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = uint32_t(records_.size());
        records_.emplace_back();
    }
    Record& r = records_[slot];
    r.live = true;
    // Kept apart from the reference, which also reads null once a real owner has died.
    r.ownerless = owner == nullptr;
    r.owner.reset(owner);
    r.op.assign(op);
    r.entry = entry;
    r.fn = std::move(fn);
    r.period = period;
    const TimerId id = makeId(slot, r.gen);
    push(clock_ + std::max(0.0, delay), id);
    return id;
}

void TimerQueue::cancel(TimerId id) {
    if (Record* r = record(id)) {
        r->live = false;
        r->fn = nullptr;
        // The heap entry is dropped when it comes due; the slot is freed then.
    }
}

void TimerQueue::cancelAll(const Behaviour& owner, std::string_view op, bool anyOp) {
    for (auto& r : records_)
        if (r.live && !r.ownerless && r.owner.get() == &owner && (anyOp || r.op == op)) {
            r.live = false;
            r.fn = nullptr;
        }
}

bool TimerQueue::has(const Behaviour& owner, std::string_view op, bool anyOp) const {
    for (const auto& r : records_)
        if (r.live && !r.ownerless && r.owner.get() == &owner && (anyOp || r.op == op)) return true;
    return false;
}

void TimerQueue::release(uint32_t slot) {
    Record& r = records_[slot];
    r.live = false;
    r.fn = nullptr;
    r.owner.reset();
    // The new generation makes old ids for this slot stale. Zero is skipped on wraparound, so no
    // id is ever 0.
    if (++r.gen == 0) r.gen = 1;
    free_.push_back(slot);
}

void TimerQueue::runDue() {
    while (!heap_.empty() && heap_.front().due <= clock_ + 1e-9) {
        std::pop_heap(heap_.begin(), heap_.end(), Later{});
        const HeapEntry due = heap_.back();
        heap_.pop_back();
        const uint32_t slot = slotOf(due.id);
        if (slot >= records_.size() || records_[slot].gen != genOf(due.id)) continue;
        if (!records_[slot].live) {
            release(slot);
            continue;
        }
        Behaviour* owner = records_[slot].owner.get();
        if (!records_[slot].ownerless && !owner) {
            release(slot);  // died with its component
            continue;
        }
        const bool repeating = records_[slot].period > 0;
        if (records_[slot].entry) {
            const MethodTable::Entry* entry = records_[slot].entry;
            // A one-shot frees its slot before the call, so the callback may reuse it at once.
            if (!repeating) release(slot);
            entry->call(*owner, Arg{});
        } else {
            // A repeating function is copied because the callback may cancel itself, which clears
            // the stored one, or schedule more, which can move the records.
            std::function<void()> fn = repeating ? records_[slot].fn : std::move(records_[slot].fn);
            if (!repeating) release(slot);
            if (fn) fn();
        }
        if (repeating) {
            if (records_[slot].live && records_[slot].gen == genOf(due.id)) {
                // Counted from the due time, not from now, so late frames cause no drift: due at
                // 1.0 with period 0.5 and run at 1.2, it is next due at 1.5.
                push(due.due + records_[slot].period, due.id);
            } else if (records_[slot].gen == genOf(due.id)) {
                // Cancelled during its own call; its heap entry is already gone, so the slot is
                // freed here.
                release(slot);
            }
        }
    }
}

}  // namespace gw
