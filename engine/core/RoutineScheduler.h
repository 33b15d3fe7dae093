#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

namespace gw {

class Behaviour;

// Routines owned by behaviours, resumed at the frame steps their waits name.
// A routine stopped while it runs is marked dead and freed once it returns.
class RoutineScheduler {
public:
    // The clocks the waits read: scaled game time, real time, frame count.
    struct Clocks {
        const double& time;
        const double& realtime;
        const int64_t& frame;
    };
    explicit RoutineScheduler(Clocks clocks) : clocks_(clocks) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine to its first wait at once.
    CoroutineId start(Behaviour& owner, Routine::Handle h, CoroutineId parent = 0);
    void stop(CoroutineId id);
    void stopAllOf(const Behaviour& owner);

    // Where in the frame the routines are resumed.
    enum class Wake { Frame, FixedStep, EndOfFrame };
    void resumeWaiting(Wake wake);
    // Frees the frames of finished routines, unless one is running.
    void compact();
    size_t count() const { return routines_.size(); }
    // Frees every routine's frame; the engine does this before its systems go.
    void clear();

    // The waits' side of the contract.
    void suspend(Routine::Handle h, WaitKind kind, double until);
    double scaledNow() const { return clocks_.time; }
    double realNow() const { return clocks_.realtime; }
    // `co_await child()`: false when the parent carries on without suspending.
    bool awaitChild(Routine::Handle parent, Routine::ChildAwaiter& awaiter);

private:
    struct Entry {
        CoroutineId id;
        Routine::Handle h;
        Ref<Behaviour> owner;
        Behaviour* ownerRaw;  // identity only, for stopping by owner after removal
        CoroutineId parent;
        bool dead = false;
        bool inSuspend = false;
    };
    Entry* find(CoroutineId id);
    bool running(CoroutineId id) const;
    void step(CoroutineId id);
    void finish(CoroutineId id);

    Clocks clocks_;
    std::vector<Entry> routines_;
    std::vector<CoroutineId> running_;
    CoroutineId lastId_ = 0;
    bool dirty_ = false;
};

}  // namespace gw
