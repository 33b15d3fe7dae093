/*
 * Checks the easing curves as plain functions, then checks tweens by running a real engine frame
 * by frame. The curve tests need no engine: they loop over the ease types, sample them, and parse
 * their names. The tween tests share a fixture with one object that carries a callback receiver;
 * they start tweens from key/value lists, advance simulated time, and compare the transform, the
 * recorded callbacks, the count of live tweens or the captured log. Time moves only when a test
 * runs frames, so what is checked straight after a tween call shows what that call does by itself.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Core.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

using namespace gw;

namespace {

// Receives tween callbacks by name, like the game's fade and slide handlers.
class Receiver : public Behaviour {
    GW_COMPONENT(Receiver, Behaviour)
public:
    // Values are kept in arrival order, so a test can check the first, the last and that they
    // never decrease.
    std::vector<float> fades;
    std::vector<glm::vec2> moves;
    Color tint;
    int completions = 0;
    std::string completedWith;
    void SpriteFade(float v) { fades.push_back(v); }
    void MoveToObj(glm::vec2 p) { moves.push_back(p); }
    void OnSpriteFadeComplete() { ++completions; }
    void Done(std::string s) { completedWith = std::move(s); }
    void Tint(Color c) { tint = c; }
    // Binds the strings that tests pass as "onupdate" or "oncomplete" to member functions. The
    // handlers take different types, so the tweened value has to suit the one named: a number for
    // SpriteFade, a vec2 for MoveToObj, a Color for Tint. Done gets its string from
    // "oncompleteparams".
    static void Operations(OperationList<Receiver>& ops) {
        ops("SpriteFade", &Receiver::SpriteFade)("MoveToObj", &Receiver::MoveToObj)("OnSpriteFadeComplete", &Receiver::OnSpriteFadeComplete)(
            "Done", &Receiver::Done)("Tint", &Receiver::Tint);
    }
};

// Gives a test its own engine with a TweenSystem, one object named "Panel" and a Receiver on it.
// The name matters, because the callback error messages checked below quote it.
struct TweenTest : testing::Test {
    TweenTest() {
        engine.addSystem<TweenSystem>();
        go = GameObject::Create("Panel");
        receiver = go->AddComponent<Receiver>();
    }
    // The time scale is set through a static call and is not part of the fixture, so a test that
    // pauses the game would otherwise leave the next one paused.
    ~TweenTest() override { Time::timeScale(1); }
    // Frames of 1/60 s until `seconds` have passed.
    void run(float seconds) { engine.runFrames(int(std::lround(seconds * 60))); }
    glm::vec3 scale() const { return go->transform().localScale(); }

    // Declared first and built before the constructor body, which adds the system and creates the
    // objects. The two pointers below are not deleted by the fixture.
    Engine engine;
    GameObject* go;
    Receiver* receiver;
};

// Compares axis by axis, with `what` naming the step that failed. The tight default tolerance
// suits resting values; mid-run checks pass a looser one.
void expectVec(glm::vec3 got, glm::vec3 want, const std::string& what, float tol = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tol) << what;
    EXPECT_NEAR(got.y, want.y, tol) << what;
    EXPECT_NEAR(got.z, want.z, tol) << what;
}

TEST(EaseTest, every_curve_starts_at_zero_and_ends_at_one) {
    // The cast in this loop relies on the ease types being numbered from 0 to count - 1 without
    // gaps.
    for (int i = 0; i < Ease::count; ++i) {
        const auto e = EaseType(i);
        // Punch ends at 0 rather than 1, so it is left out here and checked on its own after the
        // loop.
        if (e == EaseType::punch) continue;
        EXPECT_NEAR(Ease::evaluate(e, 0), 0.f, 1e-3f) << Ease::name(e);
        EXPECT_NEAR(Ease::evaluate(e, 1), 1.f, 1e-5f) << Ease::name(e);
        for (float t = 0; t <= 1; t += 0.01f) {
            const float v = Ease::evaluate(e, t);
            EXPECT_TRUE(std::isfinite(v)) << Ease::name(e) << " at " << t;
            EXPECT_GT(v, -1.f) << Ease::name(e) << " at " << t;
            EXPECT_LT(v, 2.f) << Ease::name(e) << " at " << t;
        }
    }
    // Punch kicks out and settles back where it began.
    EXPECT_EQ(Ease::evaluate(EaseType::punch, 0), 0.f);
    EXPECT_EQ(Ease::evaluate(EaseType::punch, 1), 0.f);
    EXPECT_GT(Ease::evaluate(EaseType::punch, 0.08f), 0.5f);
}

TEST(EaseTest, only_back_elastic_and_spring_overshoot) {
    for (int i = 0; i < Ease::count; ++i) {
        const auto e = EaseType(i);
        const std::string n = Ease::name(e);
        if (e == EaseType::punch) continue;
        float lo = 0, hi = 1;
        // The limit is slightly above 1 because adding 0.005 repeatedly in floats can drift past 1
        // and drop the last sample.
        for (float t = 0; t <= 1.0001f; t += 0.005f) {
            lo = std::min(lo, Ease::evaluate(e, t));
            hi = std::max(hi, Ease::evaluate(e, t));
        }
        const bool overshoots = lo < -1e-3f || hi > 1 + 1e-3f;
        // Curves named here are allowed to leave 0..1 but are not forced to; the loop fails only
        // when another curve does. The check after the loop confirms that one of them,
        // easeOutBack, really goes above 1.
        const bool may = n.find("Back") != std::string::npos || n.find("Elastic") != std::string::npos || n == "spring";
        EXPECT_TRUE(may || !overshoots) << n << " ranges " << lo << ".." << hi;
    }
    EXPECT_GT(Ease::evaluate(EaseType::easeOutBack, 0.7f), 1.f);
}

TEST(EaseTest, names_are_read_in_any_case_and_common_spellings) {
    struct Case {
        const char* text;
        EaseType want;
    } cases[] = {{"easeOutBounce", EaseType::easeOutBounce}, {"EASEOUTBOUNCE", EaseType::easeOutBounce},
                 {"bounce-out", EaseType::easeOutBounce}, {"easeInBack", EaseType::easeInBack},
                 {"Linear", EaseType::linear}, {"spring", EaseType::spring}, {"ease_in_out_elastic", EaseType::easeInOutElastic}};
    for (const Case& c : cases) {
        // Starts as a value that none of the cases wants, so a parse that returned true without
        // writing its result would fail the comparison.
        EaseType got = EaseType::punch;
        EXPECT_TRUE(Ease::parse(c.text, got)) << c.text;
        EXPECT_EQ(got, c.want) << c.text;
    }
    EaseType e;
    EXPECT_FALSE(Ease::parse("wobbly", e));
    LoopType l;
    EXPECT_TRUE(Ease::parse("pingPong", l));
    EXPECT_EQ(l, LoopType::pingPong);
    EXPECT_TRUE(Ease::parse("ping-pong", l));
}

TEST_F(TweenTest, scale_to_reaches_its_target_in_the_default_second_and_keeps_axes_not_given) {
    go->transform().localScale({2, 3, 4});
    // No "time" is given, so this relies on the default of one second. With a linear ease, x goes
    // from 2 to 1 and stands at 1.5 after 30 frames, while y and z keep 3 and 4.
    Tween::ScaleTo(go, Tween::Hash("x", 1, "easetype", "linear"));
    run(0.5f);
    expectVec(scale(), {1.5f, 3, 4}, "half way", 1e-3f);
    run(0.5f);
    expectVec(scale(), {1, 3, 4}, "done");
    EXPECT_EQ(Tween::Count(go), 0);
}

TEST_F(TweenTest, keys_in_any_case_are_the_same_key) {
    Tween::ScaleTo(go, Tween::Hash("SCALE", glm::vec3(2), "Time", 0.25f, "EaseType", EaseType::easeOutBounce, "Delay", 0));
    run(0.25f);
    expectVec(scale(), glm::vec3(2), "scaled in a quarter second");
    // A key that is not recognised logs a message containing "unknown", so its absence shows that
    // the odd capitals were accepted.
    EXPECT_FALSE(Log::capturedContains("unknown"));
}

TEST_F(TweenTest, a_delayed_tween_waits_then_runs) {
    Tween::ScaleTo(go, Tween::Hash("scale", glm::vec3(0), "time", 0.5f, "delay", 1.0, "easetype", "linear"));
    run(0.9f);
    expectVec(scale(), glm::vec3(1), "still waiting");
    // 0.9 + 0.35 = 1.25 s, which is 0.25 s past the delay and half of the 0.5 s run. One frame
    // changes the scale by 1/30, so the 0.02 tolerance does not hide a slip of a whole frame.
    run(0.35f);
    expectVec(scale(), glm::vec3(0.5f), "half way after the wait", 0.02f);
    run(0.5f);
    expectVec(scale(), glm::vec3(0), "done");
}

TEST_F(TweenTest, ignoring_the_time_scale_runs_while_the_game_is_paused) {
    GameObject* other = GameObject::Create("Pause button");
    Tween::ScaleTo(go, Tween::Hash("scale", glm::vec3(2), "time", 0.5f, "ignoretimescale", true));
    Tween::ScaleTo(other, Tween::Hash("scale", glm::vec3(2), "time", 0.5f));
    // The pause comes after both tweens exist, so they start alike and differ only in the
    // "ignoretimescale" key.
    Time::timeScale(0);
    run(1);
    expectVec(scale(), glm::vec3(2), "real-time tween finished");
    expectVec(other->transform().localScale(), glm::vec3(1), "game-time tween held");
}

TEST_F(TweenTest, loops_restart_and_ping_pong_comes_back_to_its_start) {
    struct Case {
        LoopType loop;
        float after;
        float want;
    } cases[] = {
        {LoopType::pingPong, 1.5f, 2.0f},  // out 1 s, half way back
        {LoopType::pingPong, 2.0f, 1.0f},  // back at the start
        {LoopType::pingPong, 3.0f, 3.0f},  // out again
        {LoopType::loop, 1.5f, 2.0f},      // second run, half way
        {LoopType::loop, 2.25f, 1.5f},
    };
    for (const Case& c : cases) {
        // A stopped loop leaves the scale wherever it was, and ScaleTo starts from the current
        // scale, so x is put back to 1. The wanted values assume a run from 1 to 3: a plain loop
        // after 2.25 s is a quarter into its third run, 1 + 2 * 0.25 = 1.5.
        go->transform().localScale(glm::vec3(1));
        Tween::ScaleTo(go, Tween::Hash("x", 3, "time", 1, "easetype", "linear", "looptype", c.loop));
        run(c.after);
        EXPECT_NEAR(scale().x, c.want, 0.02f) << int(c.loop) << " after " << c.after;
        EXPECT_EQ(Tween::Count(go), 1) << "loops never end on their own";
        Tween::Stop(go);
    }
}

TEST_F(TweenTest, stop_leaves_the_object_where_it_is) {
    Tween::ScaleTo(go, Tween::Hash("scale", glm::vec3(3), "easetype", "linear"));
    Tween::MoveTo(go, Tween::Hash("position", glm::vec3(10, 0, 0), "easetype", "linear"));
    run(0.5f);
    Tween::Stop(go);
    const glm::vec3 s = scale(), p = go->transform().position();
    run(1);
    expectVec(scale(), s, "scale held");
    expectVec(go->transform().position(), p, "position held");
    EXPECT_NEAR(p.x, 5.f, 0.1f);
}

TEST_F(TweenTest, stop_by_name_spares_the_others) {
    Tween::ScaleTo(go, Tween::Hash("x", 3, "name", "pulse"));
    Tween::MoveTo(go, Tween::Hash("y", 3));
    // No frame has run yet, so this also shows that a tween can be counted and stopped before its
    // first update.
    Tween::StopByName(go, "pulse");
    EXPECT_EQ(Tween::Count(go), 1);
    Tween::StopByName("nothing");
    EXPECT_EQ(Tween::Count(go), 1);
}

TEST_F(TweenTest, update_and_completion_callbacks_arrive_by_name_with_the_value) {
    GameObject* element = GameObject::Create("FadeImage");
    // The two targets are given in different forms, a GameObject for the update and a component
    // for the completion, and both must reach the same Receiver.
    Tween::ValueTo(element, Tween::Hash("from", 0, "to", 1, "Time", 0.25f, "easetype", "linear", "OnUpdate", "SpriteFade",
                                        "onupdatetarget", go, "OnComplete", "OnSpriteFadeComplete", "OnCompleteTarget", receiver));
    run(0.5f);
    ASSERT_FALSE(receiver->fades.empty());
    // 0.25 s is 15 frames, so a first value of 1/15 means that the first callback comes after one
    // frame of progress, not with the start value 0.
    EXPECT_NEAR(receiver->fades.front(), 1.f / 15, 1e-3f);
    EXPECT_EQ(receiver->fades.back(), 1.f);
    EXPECT_TRUE(std::is_sorted(receiver->fades.begin(), receiver->fades.end()));
    // The run lasts twice as long as the tween, so a count of 1 also rules out a repeated
    // completion.
    EXPECT_EQ(receiver->completions, 1);

    // The target of the callbacks defaults to the tweened object itself.
    Tween::ValueTo(go, Tween::Hash("from", glm::vec2(0, 0), "to", glm::vec2(-1500, 0), "time", 0.1f, "onupdate", "MoveToObj",
                                   "oncomplete", "Done", "oncompleteparams", "slid"));
    run(0.2f);
    ASSERT_FALSE(receiver->moves.empty());
    EXPECT_EQ(receiver->moves.back(), glm::vec2(-1500, 0));
    EXPECT_EQ(receiver->completedWith, "slid");

    Tween::ValueTo(go, Tween::Hash("from", Color::white(), "to", Color(1, 0, 0, 0), "time", 0.1f, "onupdate", "Tint"));
    run(0.2f);
    EXPECT_EQ(receiver->tint, Color(1, 0, 0, 0));
}

TEST_F(TweenTest, a_callback_name_no_component_has_is_reported_when_the_tween_is_made_naming_object_and_operation) {
    GameObject* element = GameObject::Create("FadeImage");
    struct Case {
        const char* key;
        const char* targetKey;
        const char* logged;
    } cases[] = {
        {"onupdate", "onupdatetarget", "Tween ValueTo on 'FadeImage': \"onupdate\" SpriteFad has no receiver on 'Panel'"},
        {"oncomplete", "oncompletetarget", "Tween ValueTo on 'FadeImage': \"oncomplete\" SpriteFad has no receiver on 'Panel'"},
        {"onupdate", nullptr, "\"onupdate\" SpriteFad has no receiver on 'FadeImage'"},
    };
    for (const Case& c : cases) {
        Log::clearCaptured();
        // "SpriteFad" is misspelled on purpose. Without a target key the search falls on the
        // tweened object, so the third message names 'FadeImage' instead of 'Panel'.
        TweenArgs args = Tween::Hash("from", 0, "to", 1, "time", 0.1f, c.key, "SpriteFad");
        if (c.targetKey) args.set(c.targetKey, Ref<GameObject>(go));
        Tween::ValueTo(element, args);
        EXPECT_TRUE(Log::capturedContains(c.logged)) << c.key;
        // Dropping the message from creation lets the next check prove that the running and
        // finishing tween does not report it again.
        Log::clearCaptured();
        run(0.2f);
        EXPECT_TRUE(Log::captured().empty()) << c.key;
    }
    EXPECT_TRUE(receiver->fades.empty());
}

TEST_F(TweenTest, a_callback_receiver_removed_mid_tween_is_skipped) {
    GameObject* element = GameObject::Create("FadeImage");
    Tween::ValueTo(element, Tween::Hash("from", 0, "to", 1, "time", 0.5f, "onupdate", "SpriteFade", "onupdatetarget", go,
                                        "oncomplete", "OnSpriteFadeComplete", "oncompletetarget", go));
    run(0.1f);
    const size_t seen = receiver->fades.size();
    EXPECT_GT(seen, 0u);
    // Removes only the component; its object stays alive as the target. The tween must still run
    // to its end, past both callbacks, without logging.
    Object::Destroy(receiver);
    run(0.6f);
    EXPECT_EQ(Tween::Count(element), 0);
    EXPECT_TRUE(Log::captured().empty());
}

TEST_F(TweenTest, scale_from_and_move_from_jump_at_once_and_return) {
    go->transform().localPosition({5, 6, 7});
    Tween::ScaleFrom(go, Tween::Hash("x", 0, "y", 0, "time", 0.5f, "delay", 0.5f, "islocal", true, "easetype", "spring"));
    // The "from" value is absolute, not an offset: y becomes 1006, not 6 + 1006. Axes that are not
    // given keep their current values.
    Tween::MoveFrom(go, Tween::Hash("y", 1006, "time", 0.5f, "islocal", true));
    expectVec(scale(), {0, 0, 1}, "shows the start values through the delay");
    expectVec(go->transform().localPosition(), {5, 1006, 7}, "moved to the start at once");
    // Covers the longer tween, 0.5 s of delay plus 0.5 s of motion, with a little to spare.
    run(1.1f);
    expectVec(scale(), {1, 1, 1}, "back to its own scale");
    expectVec(go->transform().localPosition(), {5, 6, 7}, "back in place");
}

TEST_F(TweenTest, punch_swings_the_scale_and_settles_back) {
    Tween::PunchScale(go, Tween::Hash("x", -0.2f, "y", -0.2f, "time", 0.5f, "IgnoreTimeScale", true));
    run(0.05f);
    // 0.05 s is a tenth of the way in, near the 0.08 where the curve test expects punch to be
    // above 0.5. Half of -0.2 would put x at about 0.9, under this limit.
    EXPECT_LT(scale().x, 0.95f);
    EXPECT_EQ(scale().z, 1.f);
    run(0.5f);
    expectVec(scale(), glm::vec3(1), "settled");

    // Pressed again and again mid-swing, the button still comes to rest at its own size.
    for (int i = 0; i < 4; ++i) {
        // Each punch starts 0.1 s into the previous 0.5 s one, while the scale is off its resting
        // size. Taking that swung scale as the new rest would leave the object at the wrong size
        // in the end.
        Tween::PunchScale(go, Tween::Hash("amount", glm::vec3(-0.2f, -0.2f, 0), "time", 0.5f));
        run(0.1f);
    }
    // A new punch replaces the one still running instead of stacking on it.
    EXPECT_EQ(Tween::Count(go), 1);
    run(0.6f);
    expectVec(scale(), glm::vec3(1), "settled after repeated punches");
}

TEST_F(TweenTest, a_tween_of_a_removed_object_ends_silently) {
    Tween::ScaleTo(go, Tween::Hash("scale", glm::vec3(2)));
    run(0.1f);
    Object::Destroy(go);
    Log::clearCaptured();
    run(0.5f);
    // Only 0.6 s of the default second has passed, so the tween is gone because its object is, not
    // because it finished. The system-wide count avoids passing the destroyed object.
    EXPECT_EQ(TweenSystem::current()->activeCount(), 0);
    EXPECT_TRUE(Log::captured().empty());
}

TEST_F(TweenTest, configuration_mistakes_are_logged_and_harmless) {
    struct Case {
        const char* what;
        // Held as a function so that the log is cleared before the mistake is made. The lambdas
        // capture by reference, which holds because they are called within this test.
        std::function<void()> ask;
        const char* logged;
    } cases[] = {
        {"unknown key", [&] { Tween::ScaleTo(go, Tween::Hash("x", 1, "colour", 3)); }, "Tween key \"colour\" is unknown"},
        {"unknown ease", [&] { Tween::ScaleTo(go, Tween::Hash("x", 1, "easetype", "wobbly")); }, "ease type \"wobbly\" is unknown"},
        {"wrong kind", [&] { Tween::ScaleTo(go, Tween::Hash("x", 1, "time", "soon")); }, "\"time\" should be a number"},
        {"no axis", [&] { Tween::ScaleTo(go, Tween::Hash("time", 1)); }, "names no axis"},
        {"mixed values", [&] { Tween::ValueTo(go, Tween::Hash("from", 0, "to", glm::vec2(1))); }, "of one kind"},
        {"no object", [&] { Tween::ScaleTo(nullptr, Tween::Hash("x", 1)); }, "missing object"},
        {"unknown callback", [&] { Tween::ValueTo(go, Tween::Hash("from", 0, "to", 1, "time", 0.1f, "onupdate", "Nope")); }, "Nope"},
    };
    for (const Case& c : cases) {
        Log::clearCaptured();
        c.ask();
        run(0.2f);
        EXPECT_TRUE(Log::capturedContains(c.logged)) << c.what;
        // Ends whatever tween a case may still have started, so that it does not run on into the
        // next case.
        Tween::Stop(go);
    }
}

}  // namespace
