#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Method.h"
#include "engine/core/Ref.h"

namespace gw {

// Timed calls on the scaled clock: a binary heap of due times over a slot
// table of records, so scheduling and firing stay cheap and cancelling is a
// flag. A call dies with its owner and keeps running while it is inactive.
class TimerQueue {
public:
    // `clock` is the scaled game time the calls fall due on.
    explicit TimerQueue(const double& clock) : clock_(clock) {}

    // Either an operation of `owner` by its table entry, or `fn`. An
    // ownerless call (owner null) runs until it is cancelled.
    TimerId schedule(Behaviour* owner, std::string_view op, const MethodTable::Entry* entry, std::function<void()> fn,
                     double delay, double period);
    void cancel(TimerId id);
    void cancelAll(const Behaviour& owner, std::string_view op, bool anyOp);
    bool has(const Behaviour& owner, std::string_view op, bool anyOp) const;

    // Runs every call due by now; each is taken out before it runs, so it may
    // schedule or cancel anything, itself included.
    void runDue();

private:
    struct Record {
        uint32_t gen = 1;
        bool live = false;
        bool ownerless = false;
        Ref<Behaviour> owner;
        std::string op;
        const MethodTable::Entry* entry = nullptr;
        std::function<void()> fn;
        double period = 0;
    };
    struct HeapEntry {
        double due;
        uint64_t seq;
        TimerId id;
    };
    Record* record(TimerId id);
    void release(uint32_t slot);
    void push(double due, TimerId id);

    const double& clock_;
    std::vector<Record> records_;
    std::vector<uint32_t> free_;
    std::vector<HeapEntry> heap_;
    uint64_t seq_ = 0;
};

}  // namespace gw
