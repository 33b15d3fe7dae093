/*
 * Checks how the player's animation layers and the camera shake answer to the game's own calls.
 * The first fixture stands a full character on a floor; its tests call stance, fire, reload and
 * throw operations on Playercontrol or inject keys, run the engine for some simulated time, and
 * read states, layer weights and bone positions back from the animator. The second fixture has
 * only a camera under a rig with an animator, whose bools the tests set by hand. Results are read
 * after frames have run, so the durations given to the helpers are part of what is tested.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "content/anim/PlayerControllers.h"
#include "content/kit/CharacterLooks.h"
#include "content/kit/HumanoidRig.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "game/player/CameraKick.h"
#include "game/player/Camfollow.h"
#include "game/player/Playercontrol.h"
#include "game/player/Playermovement.h"
#include "tests/engine/anim/TestRig.h"

using namespace gw;
using namespace gw::content;

namespace {

// A kit character on a floor with the game's own player components and its
// camera rig, wired as the gameplay scene wires them.
struct PlayerAnimTest : testing::Test {
    Engine engine;
    GameObject* model = nullptr;
    Playercontrol* control = nullptr;
    PlayerAnimators anims;

    void SetUp() override {
        engine.addSystem<InputSystem>();
        engine.addSystem<PhysicsSystem>();
        engine.addSystem<AnimationSystem>();
        GameObject* floor = GameObject::Create("Floor");
        // The box is 1 high and centred at -0.5, so its top lies at y = 0. The character starts
        // 0.05 above it and drops onto it in the run that ends the set-up.
        floor->transform().position({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->size = {200, 1, 200};

        model = GameObject::Create("Character");
        model->transform().position({0, 0.05f, 0});
        // A heading of 30 degrees keeps the character's forward apart from world z. A gun left
        // pointing along world z would give a cosine of about 0.87 in gunAhead and fail the 0.98
        // limit.
        model->transform().eulerAngles({0, 30, 0});
        CharacterLooks::buildPlayer(*model, 0);
        GameObject* rigObj = GameObject::Create("CameraRig", model);
        GameObject* cam = GameObject::Create("Main Camera", GameObject::Create("Maincameraobj", rigObj));
        auto* rig = rigObj->AddComponent<Camfollow>();
        rig->_cameraobj = cam->AddComponent<Camera>();
        control = model->AddComponent<Playercontrol>();
        control->Target = HumanoidRig::find(*model, "Target");
        control->offset = {5, 10, 0};
        control->_Camfollowref = rig;
        auto* cc = model->AddComponent<CharacterController>();
        cc->center = {0, 0.9f, 0};
        auto* move = model->AddComponent<Playermovement>();
        move->controller = cc;
        move->_playercontrolref = control;
        move->mycamera = model;  // steer by the character's own heading
        control->_playermovementref = move;
        // Comes after the components are on the model and linked to each other. The first test
        // checks that Playercontrol and Camfollow hold the same two animators that are returned
        // here.
        anims = PlayerControllers::attach(*model, *rigObj, *cam);
        engine.runFor(0.5);  // settle on the floor
    }
    Animator& anim() { return *anims.character; }
    // During a cross-fade the old state is still the current one and the target is the next one,
    // and either counts. A check therefore succeeds as soon as a fade begins, but a state that is
    // fading out still counts too.
    bool in(int layer, std::string_view name) {
        return anim().GetCurrentAnimatorStateInfo(layer).IsName(name) || anim().GetNextAnimatorStateInfo(layer).IsName(name);
    }
    // Runs frames until the layer shows the state (current or faded to), or the time is up.
    bool reaches(int layer, std::string_view name, double seconds) {
        // Looks after each frame, not once at the end, so a pose shorter than the time limit is
        // not missed. It stops at the first match, so less than the given time may have passed for
        // the lines that follow.
        const double end = Time::time() + seconds;
        while (Time::time() < end) {
            engine.frame();
            if (in(layer, name)) return true;
        }
        return false;
    }
    // Unlike reaches, this spends the full time whatever the state, then also wants the fade to be
    // finished. Two calls in a row check that the layer is still at rest later on.
    bool settlesIn(int layer, std::string_view name, double seconds) {
        engine.runFor(seconds);
        return anim().GetCurrentAnimatorStateInfo(layer).IsName(name) && !anim().IsInTransition(layer);
    }
    // The dot product of two unit vectors is the cosine of the angle between them: 1 is straight
    // ahead, and the 0.98 the tests ask for allows about 11 degrees.
    float gunAhead() {
        return glm::dot(HumanoidRig::find(*model, "Allguns")->transform().forward(), model->transform().forward());
    }
    // The widest the left thigh swings in a second.
    float thighSwing() {
        const Transform& thigh = *anim().GetBoneTransform(HumanBone::LeftUpperLeg);
        // Copied by value, because the reference above follows the bone as it moves. Angles are
        // measured from this pose, not from one extreme to the other: a thigh swinging 20 degrees
        // each way gives 20 if caught in the middle and 40 if caught at an end.
        const glm::quat first = thigh.localRotation();
        float widest = 0;
        for (int i = 0; i < 60; ++i) {
            engine.frame();
            widest = std::max(widest, test::angleDegrees(first, thigh.localRotation()));
        }
        return widest;
    }
    // Where a point is, in the character's own frame relative to its chest.
    glm::vec3 fromChest(std::string_view name) {
        // Undoing the model's rotation makes z mean ahead and y mean up whatever the heading, so a
        // negative z lies behind the chest.
        const Transform& chest = *anim().GetBoneTransform(HumanBone::Chest);
        const glm::vec3 p = HumanoidRig::find(*model, name)->transform().position();
        return glm::inverse(model->transform().rotation()) * (p - chest.position());
    }
};

TEST_F(PlayerAnimTest, the_game_code_drives_every_parameter_without_a_complaint) {
    // Every name the controller's own transitions use resolves.
    for (const auto& layer : PlayerControllers::Character()->layers) {
        // A negative index marks a state or parameter name that was not found in the controller.
        // The messages print the name, since the index alone would not tell which one is misspelt.
        auto check = [&](const AnimatorTransition& t) {
            EXPECT_GE(t.destinationIndex, 0) << layer.name << " -> " << t.destination;
            for (const auto& c : t.conditions) EXPECT_GE(c.parameterIndex, 0) << c.parameter;
        };
        for (const auto& t : layer.anyStateTransitions) check(t);
        for (const auto& s : layer.states)
            for (const auto& t : s.transitions) check(t);
    }
    EXPECT_EQ(control->_Anim.get(), anims.character);
    EXPECT_EQ(control->_Camfollowref->CamAnim.get(), anims.cameraRig);
    // Then each operation that touches an animator, as the game calls it.
    control->Issnipergun = true;
    // Passes the sniper flag set just above on to the animator. It is read back near the end of
    // the test, so it also has to outlast the other operations.
    control->SetPlayeranim();
    control->Crouchnow();
    control->IsFireing = true;
    engine.runFor(0.3);
    control->Reloadnow();
    control->Zoombuttonclicked();
    Input::injectKey(KeyCode::W, true);
    engine.runFor(0.3);
    Input::injectKey(KeyCode::W, false);
    control->Stopfire();
    control->Throwgrenade();
    control->Pronenow();
    engine.runFor(0.6);
    control->Idlenow();
    // The frame between press and release is what lets the game see the key down; without it both
    // would happen before any component had run.
    Input::injectKey(KeyCode::Space, true);
    engine.frame();
    Input::injectKey(KeyCode::Space, false);
    engine.runFor(1.5);
    model->transform().position({0, 14, 0});
    // The move was written to the transform directly, so physics has to be told before the next
    // step, or the controller could go on from its old place on the floor.
    Physics::SyncTransforms();
    engine.runFor(3);
    EXPECT_TRUE(anim().GetBool("IsSniper"));
    // A complaint shows up only as a log line, so the captured log is searched once everything
    // above has run. Lines that do not mention the animator are let through.
    for (const auto& line : Log::captured())
        if (line.text.find("Animator") != std::string::npos) ADD_FAILURE() << line.text;
}

TEST_F(PlayerAnimTest, each_stance_takes_its_pose_and_keeps_the_gun_pointing_ahead) {
    struct Case {
        void (Playercontrol::*op)();
        const char* base;
        bool upperBody;  // layer 1 shows; prone shows layer 0's own arms
    };
    // The order makes each stance start from another one: standing to crouch, crouch to prone,
    // prone back to crouch, crouch to standing. Reordering the rows changes which transitions are
    // covered.
    const Case cases[] = {{&Playercontrol::Crouchnow, "Crouch", true}, {&Playercontrol::Pronenow, "Prone", false},
                          {&Playercontrol::Crouchnow, "Crouch", true}, {&Playercontrol::Idlenow, "Idle", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.base);
        (control->*c.op)();
        EXPECT_TRUE(settlesIn(PlayerControllers::kLocomotion, c.base, 0.6));
        // Compared exactly, so a weight still blending after the 0.6 seconds fails. The prone arms
        // layer stays at 0 even when prone, because nobody is firing here.
        EXPECT_EQ(anim().GetLayerWeight(PlayerControllers::kUpperBody), c.upperBody ? 1.f : 0.f);
        EXPECT_EQ(anim().GetLayerWeight(PlayerControllers::kProneUpperBody), 0.f);
        // Holds when prone as well: the layer rests in Aim although its weight is 0, so the arms
        // are already right when its weight returns.
        EXPECT_TRUE(anim().GetCurrentAnimatorStateInfo(PlayerControllers::kUpperBody).IsName("Aim"));
        EXPECT_GT(gunAhead(), 0.98f);
    }
}

TEST_F(PlayerAnimTest, a_shot_kicks_the_upper_body_of_its_stance_and_settles_back_to_aim) {
    struct Case {
        void (Playercontrol::*stance)();
        int layer;
        const char *fire, *aim;
        // The layer that must stay out of the shot, so that one trigger does not kick both the
        // standing and the prone arms.
        int otherLayer;
    };
    const Case cases[] = {{&Playercontrol::Idlenow, PlayerControllers::kUpperBody, "Fire", "Aim", PlayerControllers::kProneUpperBody},
                          {&Playercontrol::Crouchnow, PlayerControllers::kUpperBody, "Fire", "Aim", PlayerControllers::kProneUpperBody},
                          {&Playercontrol::Pronenow, PlayerControllers::kProneUpperBody, "ProneFire", "ProneAim", PlayerControllers::kUpperBody}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fire);
        (control->*c.stance)();
        engine.runFor(0.6);
        control->IsFireing = true;
        // The kick has to begin within 0.1 seconds of the flag being set, at least as the target
        // of a fade.
        EXPECT_TRUE(reaches(c.layer, c.fire, 0.1));
        EXPECT_FALSE(in(c.otherLayer, "Fire") || in(c.otherLayer, "ProneFire"));
        if (c.layer == PlayerControllers::kProneUpperBody) {
            EXPECT_EQ(anim().GetLayerWeight(c.layer), 1.f);  // prone firing shows the prone arms
            EXPECT_GT(gunAhead(), 0.98f);
        }
        engine.runFor(0.5);
        control->Stopfire();
        EXPECT_TRUE(settlesIn(c.layer, c.aim, 0.4));
        // The first check gives the last kick 0.4 seconds to die away. This one looks again 0.3
        // seconds later, when a trigger left set by the burst would have started another kick.
        EXPECT_TRUE(settlesIn(c.layer, c.aim, 0.3)) << "no recoil replays after the trigger is let go";
    }
}

TEST_F(PlayerAnimTest, reload_lasts_the_games_reload_and_the_throw_lets_go_when_the_grenade_leaves) {
    const float start = Time::time();
    control->Reloadnow();
    EXPECT_TRUE(reaches(PlayerControllers::kUpperBody, "Reload", 0.05));
    // Also lets the fade into Reload finish. The loop below ends at the first transition it sees,
    // so starting it during the fade in would measure the wrong end.
    engine.runFor(1);
    control->Reloadnow();  // pressed again while reloading: still over with the game's reload
    // Runs until the fade out of Reload begins. If the second press, at about 1 second, restarted
    // the clip, that would come near 3.5 seconds and miss the 2.5 expected below. The limit of 5
    // seconds stops a reload that does not end from hanging the test.
    while (in(PlayerControllers::kUpperBody, "Reload") && !anim().IsInTransition(PlayerControllers::kUpperBody) && Time::time() - start < 5)
        engine.frame();
    EXPECT_NEAR(Time::time() - start, 2.5f, 0.05f);
    EXPECT_TRUE(settlesIn(PlayerControllers::kUpperBody, "Aim", 0.5));
    EXPECT_TRUE(settlesIn(PlayerControllers::kUpperBody, "Aim", 2)) << "the second press replays nothing";

    // The second throw follows before the first has played out.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // Each round lasts 0.7 seconds: wound back at 0.3, letting go at 0.5, then 0.2 more before
        // the next throw. The second round thus proves that a throw restarts from the wind-up
        // while the first is still playing.
        control->Throwgrenade();
        engine.runFor(0.3);
        EXPECT_LT(fromChest("Granadepos").z, 0) << "wound back behind the shoulder";
        engine.runFor(0.2);
        const glm::vec3 release = fromChest("Granadepos");
        EXPECT_GT(release.z, 0.3f) << "ahead as it lets go";
        EXPECT_GT(release.y, 0.3f);
        engine.runFor(0.2);
    }
    // Reached 1.5 seconds after the second throw began: 0.7 for its round and 0.8 here.
    EXPECT_TRUE(settlesIn(PlayerControllers::kUpperBody, "Aim", 0.8));
}

TEST_F(PlayerAnimTest, the_stick_walks_creeps_or_crawls_and_the_air_has_its_own_poses) {
    struct Case {
        void (Playercontrol::*stance)();
        const char *moving, *still;
        // Whether the thighs must visibly swing; the crawl is excused from that limit.
        bool steps;
    };
    const Case cases[] = {{&Playercontrol::Idlenow, "Walk", "Idle", true},
                          {&Playercontrol::Crouchnow, "CrouchWalk", "Crouch", true},
                          {&Playercontrol::Pronenow, "ProneCrawl", "Prone", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moving);
        (control->*c.stance)();
        Input::injectKey(KeyCode::W, true);
        EXPECT_TRUE(settlesIn(PlayerControllers::kLocomotion, c.moving, 1));
        // Measured while the key is still held and after the gait has settled, so the fade from
        // standing adds nothing to the angle.
        const float swing = thighSwing();
        if (c.steps) EXPECT_GT(swing, 20.f) << "the aiming upper body leaves the legs to the gait";
        Input::injectKey(KeyCode::W, false);
        EXPECT_TRUE(settlesIn(PlayerControllers::kLocomotion, c.still, 1.5));
    }
    control->Idlenow();
    // The last case left the character prone, so it gets time to stand up before the jump.
    engine.runFor(0.5);
    Input::injectKey(KeyCode::Space, true);
    engine.frame();
    Input::injectKey(KeyCode::Space, false);
    EXPECT_TRUE(reaches(PlayerControllers::kLocomotion, "Jump", 0.1));
    EXPECT_TRUE(settlesIn(PlayerControllers::kLocomotion, "Idle", 1.5));

    // A long drop lands hard, through the short landing pose.
    model->transform().position({0, 14, 0});
    Physics::SyncTransforms();
    EXPECT_TRUE(reaches(PlayerControllers::kLocomotion, "Fall", 0.3));
    // The landing pose is short, so it is polled frame by frame; a single look after a fixed time
    // could fall before or after it.
    EXPECT_TRUE(reaches(PlayerControllers::kLocomotion, "Land", 3));
    EXPECT_TRUE(settlesIn(PlayerControllers::kLocomotion, "Idle", 1));
}

// The kick on a bare camera: the rig's animator holds the bools.
struct CameraKickTest : testing::Test {
    Engine engine;
    GameObject* cam = nullptr;
    Animator* rigAnim = nullptr;
    CameraKick* kick = nullptr;
    // Off zero on each axis, so a kick that settled at the origin instead of the camera's own
    // place would be about 0.37 away and fail.
    const glm::vec3 home{0.2f, 0.1f, -0.3f};
    CameraKickTest() {
        engine.addSystem<AnimationSystem>();
        GameObject* rig = GameObject::Create("CameraRig");
        cam = GameObject::Create("Main Camera", rig);
        cam->transform().localPosition(home);
        rigAnim = rig->AddComponent<Animator>();
        rigAnim->controller = PlayerControllers::CameraRig();
        kick = cam->AddComponent<CameraKick>();
        kick->rigAnim = rigAnim;
        engine.frame();
    }
    // The quaternion is given w first, so this is no rotation at all, and the result is how far
    // the kick has turned the camera.
    float turnDegrees() const { return test::angleDegrees(cam->transform().localRotation(), glm::quat(1, 0, 0, 0)); }
};

TEST_F(CameraKickTest, firing_shakes_and_zoomed_walking_bobs_a_little_and_both_settle_where_the_rig_puts_the_camera) {
    struct Case {
        const char *flag, *state;
    };
    for (const Case c : {Case{"IsFiring", "Shoot"}, Case{"Ismoving", "Move"}}) {
        SCOPED_TRACE(c.flag);
        rigAnim->SetBool(c.flag, true);
        // Peaks over 60 frames, because a shake may be passing through zero on any single frame.
        float most = 0, mostTurn = 0;
        for (int i = 0; i < 60; ++i) {
            engine.frame();
            most = std::max(most, glm::length(cam->transform().localPosition() - home));
            mostTurn = std::max(mostTurn, turnDegrees());
        }
        EXPECT_TRUE(rigAnim->GetCurrentAnimatorStateInfo(0).IsName(c.state));
        EXPECT_GT(most, 0.002f);
        EXPECT_LT(most, 0.06f) << "a shooter's camera, not an earthquake";
        EXPECT_LT(mostTurn, 3.f);
        rigAnim->SetBool(c.flag, false);
        // Must be long enough for the kick to die out, as the next case and the rig check below
        // start from a camera at rest.
        engine.runFor(1.5);
        EXPECT_LT(glm::length(cam->transform().localPosition() - home), 1e-4f);
        EXPECT_LT(turnDegrees(), 0.01f);
    }
    // The rig moving the camera mid-kick keeps its move once the kick is over.
    rigAnim->SetBool("IsFiring", true);
    engine.runFor(0.3);
    // Adds to the position as it is in mid-shake, offset included. A kick that put back a position
    // saved at its start would lose the 0.5; the camera must end at (0.2, 0.6, -0.3).
    cam->transform().localPosition(cam->transform().localPosition() + glm::vec3(0, 0.5f, 0));
    rigAnim->SetBool("IsFiring", false);
    engine.runFor(1.5);
    EXPECT_LT(glm::length(cam->transform().localPosition() - (home + glm::vec3(0, 0.5f, 0))), 1e-4f);
}

TEST_F(CameraKickTest, the_same_seed_gives_the_same_shake) {
    auto run = [&] {
        // Seeded inside the lambda so that both runs begin from the same random state.
        Random::InitState(7);
        std::vector<glm::vec3> path;
        rigAnim->SetBool("IsFiring", true);
        for (int i = 0; i < 30; ++i) {
            engine.frame();
            path.push_back(kick->offset());
        }
        rigAnim->SetBool("IsFiring", false);
        // Lets the shake end, so the second run starts from rest like the first. The paths are
        // compared exactly, so an offset that depended on the absolute time would fail.
        engine.runFor(2);
        return path;
    };
    EXPECT_EQ(run(), run());
}

}  // namespace
