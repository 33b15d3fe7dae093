/*
 * Runs Animator components on test rigs inside a real Engine and checks states, bone angles, clip
 * events and logged messages. A test fills an AnimatorController with parameters, layers, states
 * and transitions, hands it to rigWith, which builds a rig and attaches an Animator, then sets
 * parameters and advances frames. Most clips hold one bone at a fixed angle, so measuring that
 * bone tells which state is showing and how far a blend has gone. Small behaviours on the rigs
 * receive clip events or the IK callback.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipBuilder.h"
#include "engine/core/Core.h"
#include "tests/engine/anim/TestRig.h"

using namespace gw;
using gw::test::angleDegrees;
using gw::test::buildRig;
using Mode = AnimatorConditionMode;

namespace {

// Counts the clip callbacks a zombie's clips make.
struct ClipReceiver : Behaviour {
    GW_COMPONENT(ClipReceiver, Behaviour)
public:
    int strikes = 0;
    int hitEnds = 0;
    // Keeps the event's argument, so a test can tell that it arrived and not merely that the call
    // was made.
    float lastArg = 0;
    void ApplyDamagetoOthers() { ++strikes; }
    void MakeHitFalse(float v) {
        ++hitEnds;
        lastArg = v;
    }
    static void Operations(OperationList<ClipReceiver>& ops) {
        // Clip events name their target by string; this table ties those strings to methods, and
        // each call returns something callable again, which allows the chain.
        ops("ApplyDamagetoOthers", &ClipReceiver::ApplyDamagetoOthers)("MakeHitFalse", &ClipReceiver::MakeHitFalse);
    }
};

// Switches another animator off from inside a clip event.
struct Switcher : Behaviour {
    GW_COMPONENT(Switcher, Behaviour)
public:
    // Set by the test after the component is added; while it is empty, the event does nothing.
    Ref<Animator> other;
    void ApplyDamagetoOthers() {
        if (other) other->enabled(false);
    }
    static void Operations(OperationList<Switcher>& ops) { ops("ApplyDamagetoOthers", &Switcher::ApplyDamagetoOthers); }
};

// Holds the left hand on a grip point during the IK pass.
struct Grip : Behaviour {
    GW_COMPONENT(Grip, Behaviour)
public:
    glm::vec3 point{0};
    bool holding = true;
    int calls = 0;
    void OnAnimatorIK(int) override {
        ++calls;
        // Returning before any weight is set is how the hand is let go: the weights have to be
        // asked for again on every pass.
        if (!holding) return;
        auto* a = GetComponent<Animator>();
        a->SetIKPositionWeight(AvatarIKGoal::LeftHand, 1);
        a->SetIKRotationWeight(AvatarIKGoal::LeftHand, 1);
        a->SetIKPosition(AvatarIKGoal::LeftHand, point);
        a->SetIKRotation(AvatarIKGoal::LeftHand, Transform::Euler({0, 90, 0}));
    }
};

// Both keys carry the same rotation, so the bone stands still at whatever moment the clip is
// sampled. The angle then identifies the state without depending on frame timing; only the length
// and looping matter for time.
AnimationClipPtr pose(const char* name, HumanBone bone, glm::vec3 euler, bool loop = true, float length = 1) {
    return ClipBuilder(name, length).loop(loop).rotate(bone, 0, euler).rotate(bone, length, euler).build();
}

struct AnimatorTest : testing::Test {
    Engine engine;
    AnimatorTest() { engine.addSystem<AnimationSystem>(); }

    // Every call builds a separate rig, so one test can compare several animators, even with a
    // shared controller. The rig's root is handed out through the second argument for tests that
    // add behaviours to it or destroy it.
    Animator* rigWith(AnimatorControllerPtr c, GameObject** out = nullptr) {
        GameObject* rig = buildRig();
        auto* a = rig->AddComponent<Animator>();
        a->controller = std::move(c);
        if (out) *out = rig;
        return a;
    }
    void runFor(double seconds) { engine.runFor(seconds); }
};

// Compares with the identity rotation, so it takes a bone at rest to have no local rotation of its
// own.
float boneAngleFromRest(Animator* a, HumanBone b) {
    return angleDegrees(a->GetBoneTransform(b)->localRotation(), glm::quat(1, 0, 0, 0));
}

// The zombie contract: one integer chooses the clip.
AnimatorControllerPtr animCountController() {
    // The ranges leave gaps on purpose of the tests: 0 and 1 give Idle, 2 to 6 Walk and 11 Attack,
    // while 7 to 10 match nothing and leave the current state running. Zero-length crossfades make
    // the switch immediate, so no blended angle is ever measured.
    auto c = std::make_shared<AnimatorController>("Zombie");
    c->addInt("AnimCount").addBool("Hit");
    auto& base = c->addLayer("Base");
    base.addState("Idle", pose("Idle", HumanBone::Spine, {0, 0, 0}));
    base.addState("Walk", pose("Walk", HumanBone::Spine, {10, 0, 0}));
    base.addState("Attack", pose("Attack", HumanBone::Spine, {40, 0, 0}));
    base.addAnyStateTransition("Idle").when("AnimCount", Mode::Less, 2).crossfade(0);
    base.addAnyStateTransition("Walk").when("AnimCount", Mode::Greater, 1).when("AnimCount", Mode::Less, 7).crossfade(0);
    base.addAnyStateTransition("Attack").when("AnimCount", Mode::Equals, 11).crossfade(0);
    return c;
}

TEST_F(AnimatorTest, integer_parameter_selects_the_state_whose_condition_matches) {
    struct Case {
        int animCount;
        const char* state;
        float spineDegrees;
    };
    // The order counts: 9 matches no transition and expects Attack only because 11 came just
    // before it.
    const Case cases[] = {{0, "Idle", 0}, {1, "Idle", 0}, {4, "Walk", 10}, {11, "Attack", 40}, {9, "Attack", 40}, {2, "Walk", 10}};
    Animator* a = rigWith(animCountController());
    for (const auto& c : cases) {
        a->SetInteger("AnimCount", c.animCount);
        engine.runFrames(2);
        EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName(c.state)) << "AnimCount " << c.animCount;
        EXPECT_NEAR(boneAngleFromRest(a, HumanBone::Spine), c.spineDegrees, 0.1f) << "AnimCount " << c.animCount;
    }
}

TEST_F(AnimatorTest, trigger_fires_one_transition_only_and_is_consumed) {
    auto c = std::make_shared<AnimatorController>("Stances");
    c->addTrigger("Crouch");
    auto& base = c->addLayer("Base");
    base.addState("Idle", pose("Idle", HumanBone::Hips, {0, 0, 0}));
    base.addState("Crouch", pose("Crouch", HumanBone::Hips, {20, 0, 0}));
    base.addState("Prone", pose("Prone", HumanBone::Hips, {80, 0, 0}));
    // Both transitions wait for the same trigger. If the first one did not use it up, the five
    // frames below would carry the animator on from Crouch to Prone.
    base.states[0].addTransition("Crouch").when("Crouch", Mode::If).crossfade(0);
    base.states[1].addTransition("Prone").when("Crouch", Mode::If).crossfade(0);
    Animator* a = rigWith(c);
    engine.frame();

    a->SetTrigger("Crouch");
    // A pending trigger reads as true through GetBool, which makes its consumption visible
    // afterwards.
    EXPECT_TRUE(a->GetBool("Crouch"));
    engine.runFrames(5);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Crouch"));
    EXPECT_FALSE(a->GetBool("Crouch"));

    a->SetTrigger("Crouch");
    // Withdrawn before a frame has run, so the transition to Prone never sees it.
    a->ResetTrigger("Crouch");
    engine.runFrames(5);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Crouch"));
}

TEST_F(AnimatorTest, exit_time_transition_waits_for_the_clip_and_crossfades) {
    auto c = std::make_shared<AnimatorController>("Reload");
    auto& base = c->addLayer("Base");
    base.addState("Reload", pose("Reload", HumanBone::Chest, {30, 0, 0}, false, 0.5f));
    base.addState("Idle", pose("Idle", HumanBone::Chest, {0, 0, 0}));
    // Exit time counts in clip lengths: 1 means the end of the half-second clip, so the fade runs
    // from about 0.5 to 0.7 seconds.
    base.states[0].addTransition("Idle").exitAt(1).crossfade(0.2f);
    Animator* a = rigWith(c);

    runFor(0.4);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Reload"));
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).length, 0.5f, 1e-5f);
    // Now at 0.6 seconds, about halfway through the fade.
    runFor(0.2);
    ASSERT_TRUE(a->IsInTransition(0));
    EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).IsName("Idle"));
    const float mid = boneAngleFromRest(a, HumanBone::Chest);
    // The bounds are loose because the exact angle depends on the frame steps; they show only that
    // both the 30 degree pose and the rest pose contribute.
    EXPECT_GT(mid, 1.f);
    EXPECT_LT(mid, 29.f);
    runFor(0.3);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_NEAR(boneAngleFromRest(a, HumanBone::Chest), 0, 0.1f);
}

TEST_F(AnimatorTest, damped_float_converges_without_overshoot) {
    auto c = std::make_shared<AnimatorController>("Move");
    c->addFloat("Vertical");
    // A state without a clip is enough here, as only the parameter is examined.
    c->addLayer("Base").addState("Idle", nullptr);
    Animator* a = rigWith(c);
    const float frame = 1.f / 60;
    // Forward, then a reversal while still moving: neither end may be passed.
    for (float target : {1.f, -1.f}) {
        float last = a->GetFloat("Vertical");
        for (int i = 0; i < 240; ++i) {
            // No engine frame runs in this loop; damping advances by the time step passed in, here
            // 1/30 second against a smoothing time of 0.5.
            a->SetFloat("Vertical", target, 0.5f, 2 * frame);
            const float v = a->GetFloat("Vertical");
            // Rising it never falls back; after the reversal it may coast on
            // its speed for a moment, but never past the new target.
            if (target > 0) {
                EXPECT_GE(v, last - 1e-6f);
                EXPECT_LE(v, target);
            } else {
                EXPECT_GE(v, target);
            }
            last = v;
            // Leaves after 21 calls, 0.7 seconds of damping, so the value still has speed when the
            // target flips. The second round runs all 240 calls, 8 seconds, and has time to
            // settle.
            if (i == 20 && target > 0) break;  // reverse before settling
        }
        if (target < 0) EXPECT_NEAR(last, target, 1e-3f);
    }
    // Without damping arguments the value is taken at once.
    a->SetFloat("Vertical", 0.25f);
    EXPECT_FLOAT_EQ(a->GetFloat("Vertical"), 0.25f);
}

TEST_F(AnimatorTest, clip_event_calls_its_operation_once_per_pass) {
    struct Case {
        bool loop;
        float eventTime;
        double seconds;
        int calls;
    };
    // One-second clips; a looping one calls again on every loop, its start included.
    const Case cases[] = {{false, 0.5f, 3.0, 1}, {true, 0.5f, 3.25, 3}, {true, 0.0f, 3.25, 4}, {false, 1.0f, 2.0, 1}};
    // In 3.25 seconds a looping clip passes 0.5 at 0.5, 1.5 and 2.5, three calls, but passes its
    // start at 0, 1, 2 and 3, four calls. An event at the very end of a clip that does not loop
    // must fire once, although playback then stays there.
    for (const auto& cs : cases) {
        auto c = std::make_shared<AnimatorController>("Attack");
        auto clip = ClipBuilder("Attack", 1).loop(cs.loop).rotate(HumanBone::RightUpperArm, 0, glm::vec3(0))
                        .rotate(HumanBone::RightUpperArm, 1, glm::vec3(-90, 0, 0))
                        .event(cs.eventTime, "ApplyDamagetoOthers").build();
        c->addLayer("Base").addState("Attack", clip);
        GameObject* rig = nullptr;
        rigWith(c, &rig);
        // Added before the first frame, or the event at time 0 would find no listener.
        auto* r = rig->AddComponent<ClipReceiver>();
        runFor(cs.seconds);
        EXPECT_EQ(r->strikes, cs.calls) << "loop " << cs.loop << " at " << cs.eventTime;
        // The rig is destroyed and a frame run before the next case builds its own, so the cases
        // do not pile up.
        Object::Destroy(rig);
        engine.frame();
    }
}

TEST_F(AnimatorTest, clip_event_passes_its_argument_and_unknown_names_are_logged) {
    auto c = std::make_shared<AnimatorController>("Hit");
    // The unknown name comes first, at 0.2, so the test also shows that a failed lookup does not
    // keep the event at 0.45 from arriving.
    auto clip = ClipBuilder("Hit", 0.5f).rotate(HumanBone::Spine, 0, glm::vec3(0)).rotate(HumanBone::Spine, 0.5f, glm::vec3(-20, 0, 0))
                    .event(0.2f, "NoSuchOperation").event(0.45f, "MakeHitFalse", 2.5f).build();
    c->addLayer("Base").addState("Hit", clip);
    GameObject* rig = nullptr;
    rigWith(c, &rig);
    auto* r = rig->AddComponent<ClipReceiver>();
    runFor(1);
    EXPECT_EQ(r->hitEnds, 1);
    EXPECT_FLOAT_EQ(r->lastArg, 2.5f);
    EXPECT_TRUE(Log::capturedContains("NoSuchOperation"));
}

TEST_F(AnimatorTest, unknown_parameter_is_logged_once_and_ignored) {
    Animator* a = rigWith(animCountController());
    a->SetInteger("Nope", 3);
    a->SetInteger("Nope", 4);
    // A third use of the unknown name, which reads as 0 and must not add a log line either.
    EXPECT_EQ(a->GetInteger("Nope"), 0);
    a->SetFloat("AnimCount", 2.f);  // wrong kind
    a->Play("NoSuchState");
    engine.runFrames(2);
    int lines = 0;
    // Each comparison adds 0 or 1, counting the lines that mention the quoted name.
    for (const auto& l : Log::captured()) lines += l.text.find("'Nope'") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(Log::capturedContains("'AnimCount' is a integer"));
    EXPECT_TRUE(Log::capturedContains("no state named 'NoSuchState'"));

    auto* bare = GameObject::Create("Bare")->AddComponent<Animator>();
    bare->SetTrigger("Fire");  // no controller: logged, no crash
    engine.frame();
    EXPECT_TRUE(Log::capturedContains("no controller"));
}

TEST_F(AnimatorTest, layer_weights_blend_over_the_base_layer) {
    auto c = std::make_shared<AnimatorController>("Player");
    c->addLayer("Base").addState("Idle", pose("Idle", HumanBone::LeftUpperArm, {0, 0, 0}));
    c->addLayer("Aim", 0).addState("Aim", pose("Aim", HumanBone::LeftUpperArm, {-90, 0, 0}));
    auto& masked = c->addLayer("Look", 1);
    masked.addState("Look", ClipBuilder("Look", 1).loop().rotate(HumanBone::Head, 0, glm::vec3(0, 40, 0))
                                .rotate(HumanBone::LeftUpperArm, 0, glm::vec3(0, 0, 60)).build());
    // The Look clip also turns the left arm by 60 degrees. The mask keeps that out, so the arm
    // angles below come from the Aim layer alone.
    masked.mask = {HumanBone::Head};
    Animator* a = rigWith(c);
    struct Case {
        float weight;
        float armDegrees;
    };
    for (const Case& cs : {Case{0, 0}, Case{0.5f, 45}, Case{1, 90}}) {
        // Index 1 is the Aim layer, whose clip holds the arm at 90 degrees from rest; a weight of
        // 0.5 therefore gives 45. The head must stay at 40 whatever this weight is.
        a->SetLayerWeight(1, cs.weight);
        engine.frame();
        EXPECT_FLOAT_EQ(a->GetLayerWeight(1), cs.weight);
        EXPECT_NEAR(boneAngleFromRest(a, HumanBone::LeftUpperArm), cs.armDegrees, 0.1f) << "weight " << cs.weight;
        EXPECT_NEAR(boneAngleFromRest(a, HumanBone::Head), 40, 0.1f);
    }
    EXPECT_FLOAT_EQ(a->GetLayerWeight(0), 1);
}

TEST_F(AnimatorTest, disabled_animator_freezes_the_pose) {
    auto c = std::make_shared<AnimatorController>("Walk");
    // A swinging leg is used because a still pose would look frozen even if the animator kept
    // running.
    c->addLayer("Base").addState("Walk", ClipBuilder("Walk", 1).loop().rotate(HumanBone::LeftUpperLeg, 0, glm::vec3(-30, 0, 0))
                                             .rotate(HumanBone::LeftUpperLeg, 0.5f, glm::vec3(30, 0, 0)).closeLoop().build());
    Animator* a = rigWith(c);
    runFor(0.3);
    const glm::quat frozen = a->GetBoneTransform(HumanBone::LeftUpperLeg)->localRotation();
    // The time is compared as well as the pose, since an animator could stop writing bones and
    // still advance its clock.
    const float time = a->GetCurrentAnimatorStateInfo(0).normalizedTime;
    a->enabled(false);
    runFor(0.4);
    EXPECT_NEAR(angleDegrees(a->GetBoneTransform(HumanBone::LeftUpperLeg)->localRotation(), frozen), 0, 1e-3f);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, time);
}

TEST_F(AnimatorTest, play_jumps_to_a_state_and_reports_its_progress) {
    auto c = std::make_shared<AnimatorController>("Plain");
    auto& base = c->addLayer("Base");
    base.addState("Idle", pose("Idle", HumanBone::Spine, {0, 0, 0}));
    base.addState("Attack", pose("Attack", HumanBone::Spine, {40, 0, 0}));
    Animator* a = rigWith(c);
    // Starting at 0.25, a quarter second at double speed adds 0.5 and gives 0.75. The reported
    // length stays 1, unaffected by speed.
    a->speed = 2;
    a->Play("Attack", -1, 0.25f);
    runFor(0.25);
    const auto info = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Attack"));
    EXPECT_TRUE(info.loop);
    EXPECT_NEAR(info.normalizedTime, 0.75f, 0.02f);
    EXPECT_FLOAT_EQ(info.length, 1);
}

TEST_F(AnimatorTest, unscaled_animator_keeps_moving_while_game_time_stops) {
    Animator* scaled = rigWith(animCountController());
    Animator* unscaled = rigWith(animCountController());
    unscaled->updateMode = AnimatorUpdateMode::UnscaledTime;
    // Set before the first frame, so the scaled animator has never advanced and can be expected at
    // exactly 0.
    Time::timeScale(0);
    runFor(0.5);
    // Put back because the scale is set through a static call and does not belong to this fixture.
    Time::timeScale(1);
    EXPECT_FLOAT_EQ(scaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
    EXPECT_NEAR(unscaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 0.02f);
}

TEST_F(AnimatorTest, bones_are_found_by_name_below_the_animator) {
    GameObject* rig = nullptr;
    Animator* a = rigWith(animCountController(), &rig);
    // Relies on the bone values running from 0 up to Count in the same order as kHumanBoneNames.
    for (size_t i = 0; i < size_t(HumanBone::Count); ++i) {
        Transform* t = a->GetBoneTransform(HumanBone(i));
        // Stops the test on a missing bone, as the next lines dereference the pointer.
        ASSERT_NE(t, nullptr) << kHumanBoneNames[i];
        EXPECT_EQ(t->gameObject()->name, kHumanBoneNames[i]);
        EXPECT_TRUE(t->IsChildOf(&rig->transform()));
    }
    // An object with no bones below it yields null instead of failing.
    auto* lonely = GameObject::Create("Prop")->AddComponent<Animator>();
    EXPECT_EQ(lonely->GetBoneTransform(HumanBone::Head), nullptr);
}

TEST_F(AnimatorTest, left_hand_ik_reaches_the_goal_after_the_pose_and_lets_go_when_unset) {
    auto c = std::make_shared<AnimatorController>("Prone");
    // The clip poses the right arm only, so whatever bends the left one comes from the IK pass.
    c->addLayer("Base").addState("Aim", pose("Aim", HumanBone::RightUpperArm, {-80, 0, 0}));
    GameObject* rig = nullptr;
    Animator* a = rigWith(c, &rig);
    auto* grip = rig->AddComponent<Grip>();
    // In front of the chest, within reach of the left arm.
    grip->point = a->GetBoneTransform(HumanBone::LeftUpperArm)->position() + glm::vec3(0.15f, -0.1f, 0.35f);
    engine.frame();
    // The bone pointer is fetched once and read again after later frames.
    Transform* hand = a->GetBoneTransform(HumanBone::LeftHand);
    EXPECT_LT(glm::length(hand->position() - grip->point), 1e-3f);
    EXPECT_LT(angleDegrees(hand->rotation(), Transform::Euler({0, 90, 0})), 0.1f);
    // One frame and one layer mean one callback.
    EXPECT_EQ(grip->calls, 1);

    // An unreachable goal stretches the arm straight towards it.
    grip->point = a->GetBoneTransform(HumanBone::LeftUpperArm)->position() + glm::vec3(0, 0, 3);
    engine.frame();
    // The hand cannot arrive at a goal three units away, so the direction from the shoulder is
    // checked instead of the distance.
    const glm::vec3 dir = glm::normalize(hand->position() - a->GetBoneTransform(HumanBone::LeftUpperArm)->position());
    EXPECT_GT(glm::dot(dir, glm::vec3(0, 0, 1)), 0.999f);

    grip->holding = false;
    engine.frame();
    EXPECT_FLOAT_EQ(a->GetIKPositionWeight(AvatarIKGoal::LeftHand), 0);
    // No clip key drives the lower arm, so the bend left by the IK pass has to be undone for it to
    // return to rest.
    EXPECT_NEAR(boneAngleFromRest(a, HumanBone::LeftLowerArm), 0, 0.01f);
}

TEST_F(AnimatorTest, an_event_may_switch_off_an_animator_stepped_after_it) {
    auto c = std::make_shared<AnimatorController>("Attack");
    c->addLayer("Base").addState("Attack", ClipBuilder("Attack", 0.5f).loop().rotate(HumanBone::Spine, 0, glm::vec3(0))
                                               .rotate(HumanBone::Spine, 0.5f, glm::vec3(0)).event(0.1f, "ApplyDamagetoOthers").build());
    GameObject* first = nullptr;
    rigWith(c, &first);
    Animator* second = rigWith(c);
    // Only the first rig gets a Switcher, and that rig was built first, so its event at 0.1
    // disables the second animator while the same round of updates may still be going on.
    first->AddComponent<Switcher>()->other = second;
    runFor(0.2);
    // Read after the event has passed, when the second animator should already be off. The first
    // one loops and fires again during the next half second, which must change nothing.
    const float frozen = second->GetCurrentAnimatorStateInfo(0).normalizedTime;
    runFor(0.5);
    EXPECT_FALSE(second->enabled());
    EXPECT_FLOAT_EQ(second->GetCurrentAnimatorStateInfo(0).normalizedTime, frozen);
}

TEST_F(AnimatorTest, controller_naming_unknown_states_or_parameters_is_reported_and_never_fires) {
    auto c = std::make_shared<AnimatorController>("Broken");
    c->addInt("AnimCount");
    auto& base = c->addLayer("Base");
    // With the default state missing, the animator is expected to start in Idle, the layer's one
    // state.
    base.defaultState = "Missing";
    base.addState("Idle", pose("Idle", HumanBone::Spine, {0, 0, 0}));
    base.addAnyStateTransition("Nowhere").when("AnimCount", Mode::Equals, 0);
    // A condition on an undeclared parameter must count as not met, not as true.
    base.states[0].addTransition("Idle").when("Ghost", Mode::If).crossfade(0);
    Animator* a = rigWith(c);
    engine.runFrames(3);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_TRUE(Log::capturedContains("layer 'Base' has no state 'Missing'"));
    EXPECT_TRUE(Log::capturedContains("unknown state 'Nowhere'"));
    EXPECT_TRUE(Log::capturedContains("unknown parameter 'Ghost'"));
    // Layer 7 does not exist; asking for it must still return an info object, one that matches no
    // real state name here.
    EXPECT_FALSE(a->GetCurrentAnimatorStateInfo(7).IsName("Idle"));
}

}  // namespace
