/*
 * Checks delayed calls, coroutines and random ranges by stepping the engine and reading what
 * happened. Clockwork writes to a journal, or raises a counter, as its timed calls and routines
 * run, and the fixture gives each engine test a new engine with one such component. A test
 * schedules work, advances with frame, runFrames or runFor, then compares the journal, where the
 * order of entries counts as much as their presence. The random test at the end uses no engine.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "tests/engine/core/Recorder.h"

using namespace gw;
using gw::test::Recorder;
using Journal = std::vector<std::string>;

namespace {

// Writes what its routines and timed calls did, with the frame they did it in.
class Clockwork : public Behaviour {
    GW_COMPONENT(Clockwork, Behaviour)
public:
    explicit Clockwork(Journal* j) : journal(j) {}
    void Tick() { note("Tick"); }
    // Timed calls find their method by the text registered here, so Invoke with Tick works, while
    // Invoke with Tock, which has no entry, ends in a logged error.
    static void Operations(OperationList<Clockwork>& ops) { ops("Tick", &Clockwork::Tick); }

    Routine scaledWait(float s) {
        co_await WaitForSeconds{s};
        note("scaled");
    }
    Routine realWait(float s) {
        co_await WaitForSecondsRealtime{s};
        note("real");
    }
    Routine counter() {
        for (;;) {
            ++count;
            co_await NextFrame{};
        }
    }
    Routine child() {
        note("child begins");
        co_await WaitForSeconds{0.5f};
        note("child ends");
    }
    Routine parent() {
        note("parent begins");
        // Awaiting a routine starts it inside the same call: the journal holds "child begins"
        // before StartCoroutine returns. The parent goes on once the child has ended.
        co_await child();
        note("parent ends");
        co_await instantChild();
        note("after instant child");
    }
    Routine instantChild() {
        note("instant");
        co_return;
    }
    Routine waits() {
        co_await WaitForFixedUpdate{};
        // The label records whether the routine was resumed inside the fixed step, so waking later
        // in the frame would give a different entry.
        note(Time::inFixedStep() ? "fixed (in step)" : "fixed");
        co_await WaitForEndOfFrame{};
        note("end of frame");
        co_await WaitUntil{[this] { return flag; }};
        note("until");
    }
    Routine deactivatesItself() {
        note("before");
        // Ends the object's routines from inside one of them. The coroutine is still executing
        // here, and C++ does not allow destroying one that is not suspended, so it runs on to the
        // next wait and must not return from it.
        gameObject()->SetActive(false);
        co_await NextFrame{};
        note("never");
    }

    void note(const std::string& what) { journal->push_back(what); }
    Journal* journal;
    int count = 0;
    bool flag = false;
};

struct TimersTest : testing::Test {
    Journal journal;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    Clockwork* clock = nullptr;
    void SetUp() override { clock = GameObject::Create("Clock")->AddComponent<Clockwork>(&journal); }
};

TEST_F(TimersTest, timed_call_fires_once_after_its_delay) {
    clock->Invoke("Tick", 0.5f);
    EXPECT_TRUE(clock->IsInvoking("Tick"));
    engine.runFor(0.45);
    EXPECT_TRUE(journal.empty());
    engine.runFor(0.05);
    EXPECT_EQ(journal, (Journal{"Tick"}));
    engine.runFor(2);
    EXPECT_EQ(journal.size(), 1u);
    EXPECT_FALSE(clock->IsInvoking("Tick"));
}

TEST_F(TimersTest, repeating_call_keeps_its_period_without_drift_and_cancels) {
    clock->InvokeRepeating("Tick", 0.1f, 0.25f);
    engine.runFor(1.0);  // 0.1, 0.35, 0.6, 0.85
    EXPECT_EQ(journal.size(), 4u);
    // The next call would be due at 1.1 s, inside the following run, so a count still at 4 shows
    // that the cancel took effect.
    clock->CancelInvoke("Tick");
    engine.runFor(1);
    EXPECT_EQ(journal.size(), 4u);
}

TEST_F(TimersTest, unknown_operation_is_a_logged_error) {
    clock->Invoke("Tock", 0.1f);
    EXPECT_TRUE(Log::capturedContains("Trying to Invoke method: Clockwork.Tock couldn't be called."));
    engine.runFor(0.5);
    EXPECT_TRUE(journal.empty());
}

TEST_F(TimersTest, a_call_may_cancel_or_schedule_from_inside_itself) {
    int fired = 0;
    TimerId id = 0;
    // The id is captured by reference because the callable is built before InvokeAfter returns it;
    // by the first firing, in a later frame, it is set. The last argument repeats the call at 0.1
    // s intervals, so the total of 2 is one outer firing, cut off by its own cancel, plus the one
    // it schedules.
    id = clock->InvokeAfter(0.1f, [&] {
        ++fired;
        clock->CancelTimer(id);
        clock->InvokeAfter(0.1f, [&] { ++fired; });
    }, 0.1f);
    engine.runFor(1);
    EXPECT_EQ(fired, 2);
}

TEST_F(TimersTest, timed_calls_keep_running_while_inactive_and_die_with_their_component) {
    clock->Invoke("Tick", 0.2f);
    clock->gameObject()->SetActive(false);
    engine.runFor(0.3);
    EXPECT_EQ(journal, (Journal{"Tick"}));
    clock->gameObject()->SetActive(true);
    clock->Invoke("Tick", 0.2f);
    Object::Destroy(clock->gameObject());
    engine.runFor(0.5);
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(TimersTest, time_scale_zero_freezes_timed_calls_and_scaled_waits_but_not_real_ones) {
    clock->Invoke("Tick", 0.5f);
    clock->StartCoroutine(clock->scaledWait(0.5f));
    clock->StartCoroutine(clock->realWait(0.5f));
    Time::timeScale(0);
    engine.runFor(2);
    EXPECT_EQ(journal, (Journal{"real"}));
    // Neither scaled delay advanced during the frozen run, so both still need their full 0.5 s.
    // They come due together, and the expected order puts the timed call ahead of the routine.
    Time::timeScale(1);
    engine.runFor(0.6);
    EXPECT_EQ(journal, (Journal{"real", "Tick", "scaled"}));
}

TEST_F(TimersTest, routine_runs_at_once_until_its_first_wait_and_resumes_each_frame) {
    clock->StartCoroutine(clock->counter());
    EXPECT_EQ(clock->count, 1);
    engine.runFrames(3);
    EXPECT_EQ(clock->count, 4);
}

TEST_F(TimersTest, awaiting_a_child_routine_resumes_when_the_child_ends) {
    clock->StartCoroutine(clock->parent());
    EXPECT_EQ(journal, (Journal{"parent begins", "child begins"}));
    engine.runFor(0.6);
    EXPECT_EQ(journal, (Journal{"parent begins", "child begins", "child ends", "parent ends", "instant", "after instant child"}));
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(TimersTest, fixed_step_end_of_frame_and_predicate_waits) {
    clock->StartCoroutine(clock->waits());
    engine.runFrames(3);  // 1/60 s frames: the first fixed step comes in frame 2
    EXPECT_EQ(journal, (Journal{"fixed (in step)", "end of frame"}));
    clock->flag = true;
    engine.frame();
    EXPECT_EQ(journal.back(), "until");
}

TEST_F(TimersTest, routines_stop_when_their_object_is_deactivated_or_removed) {
    clock->StartCoroutine(clock->counter());
    clock->enabled(false);  // disabling the behaviour alone does not stop them
    engine.frame();
    EXPECT_EQ(clock->count, 2);
    clock->gameObject()->SetActive(false);
    engine.runFrames(3);
    EXPECT_EQ(clock->count, 2);

    clock->gameObject()->SetActive(true);
    clock->StartCoroutine(clock->counter());
    Object::Destroy(clock->gameObject());
    engine.runFrames(3);
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(TimersTest, a_routine_that_deactivates_its_own_object_ends_safely) {
    clock->StartCoroutine(clock->deactivatesItself());
    engine.runFrames(3);
    EXPECT_EQ(journal, (Journal{"before"}));
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(TimersTest, routines_cannot_start_on_an_inactive_object) {
    clock->gameObject()->SetActive(false);
    EXPECT_EQ(clock->StartCoroutine(clock->counter()), 0u);
    EXPECT_TRUE(Log::capturedContains("Coroutine couldn't be started because the game object 'Clock' is inactive!"));
}

TEST_F(TimersTest, operation_waits_end_when_the_operation_is_done) {
    struct Flagged : AsyncOperation {
        bool done = false;
        bool isDone() const override { return done; }
    };
    auto op = std::make_shared<Flagged>();
    struct Waiter {
        // Parameters are copied into the coroutine frame, so the routine keeps its own share of
        // the operation across the wait. The captures of a lambda coroutine would stay in the
        // lambda object and could be gone by then.
        static Routine run(std::shared_ptr<Flagged> o, Journal* j) {
            co_await WaitFor{o};
            j->push_back("done");
        }
    };
    clock->StartCoroutine(Waiter::run(op, &journal));
    engine.runFrames(3);
    EXPECT_TRUE(journal.empty());
    op->done = true;
    engine.frame();
    EXPECT_EQ(journal, (Journal{"done"}));
}

TEST(RandomTest, ranges_hold_their_bounds_and_replay_with_a_seed) {
    Random::InitState(7);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        // The integer range leaves out its upper bound, so 2 to 5 yields 2, 3 or 4, while the
        // float range may reach both ends. The many draws are there to meet both the lowest and
        // the highest integer.
        const int v = Random::Range(2, 5);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 5);
        sawLow |= v == 2;
        sawHigh |= v == 4;
        const float f = Random::Range(-1.f, 1.f);
        ASSERT_GE(f, -1.f);
        ASSERT_LE(f, 1.f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // Equal bounds leave no integer to pick, and the bound itself is returned.
    EXPECT_EQ(Random::Range(3, 3), 3);
    Random::InitState(99);
    const int a = Random::Range(0, 1000000);
    Random::InitState(99);
    EXPECT_EQ(Random::Range(0, 1000000), a);
}

}  // namespace
