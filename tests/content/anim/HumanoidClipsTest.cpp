/*
 * Checks the generated humanoid clips as data and then plays them through the zombie animator
 * controllers. The first test builds a clip twice and compares the two, so a change that makes
 * clips random or breaks a loop shows up. The controller tests set the AnimCount and Hit
 * parameters on an animated rig, run the engine and look at the current state and at the calls a
 * receiver component has counted.
 */
#include <gtest/gtest.h>

#include <functional>

#include "content/anim/HumanoidClips.h"
#include "content/anim/ZombieControllers.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Core.h"
#include "tests/engine/anim/TestRig.h"

using namespace gw;
using gw::content::HumanoidClips;
using gw::content::ZombieControllers;

namespace {

using H = HumanoidClips;

// Holds functions and not finished clips, because the test builds a clip twice to compare the
// results. A clip that is not listed here goes unchecked by that test.
const std::vector<std::function<AnimationClipPtr()>>& everyClip() {
    static const std::vector<std::function<AnimationClipPtr()>> all = {
        [] { return H::Idle(0); }, [] { return H::Idle(1); },
        [] { return H::Walk(0); }, [] { return H::Walk(1); }, [] { return H::Walk(2); }, [] { return H::Walk(3); }, [] { return H::Walk(4); },
        [] { return H::Run(0); }, [] { return H::Run(1); }, [] { return H::Run(2); },
        [] { return H::Attack(0); }, [] { return H::Attack(1); }, [] { return H::Attack(2); }, [] { return H::Attack(3); },
        [] { return H::Hit(0); }, [] { return H::Hit(1); }, [] { return H::Hit(2); },
        H::Die, H::CrawlIdle, H::Crawl, H::CrawlAttack, H::CrawlHit,
        H::Aim, H::AimWalk, H::Fire, H::Reload, H::Throw, H::Crouch, H::Prone, H::ProneFire, H::ProneCrawl, H::Jump, H::Fall,
    };
    return all;
}

bool isHumanBone(const std::string& name) {
    for (auto n : kHumanBoneNames)
        if (n == name) return true;
    return false;
}

TEST(HumanoidClipsTest, clips_are_deterministic_well_formed_and_loop_seamlessly) {
    for (const auto& make : everyClip()) {
        const AnimationClipPtr a = make(), b = make();
        SCOPED_TRACE(a->name);
        EXPECT_GT(a->length, 0.05f);
        ASSERT_EQ(a->tracks.size(), b->tracks.size());
        EXPECT_FALSE(a->tracks.empty());
        for (size_t t = 0; t < a->tracks.size(); ++t) {
            const auto& track = a->tracks[t];
            SCOPED_TRACE(track.target);
            EXPECT_TRUE(isHumanBone(track.target));
            ASSERT_EQ(track.rotations.size(), b->tracks[t].rotations.size());
            for (size_t k = 0; k < track.rotations.size(); ++k) {
                EXPECT_EQ(track.rotations[k].value, b->tracks[t].rotations[k].value);
                // Two poses at one instant would make the joint snap.
                if (k > 0) EXPECT_GT(track.rotations[k].time, track.rotations[k - 1].time);
                EXPECT_LE(track.rotations[k].time, a->length + 1e-4f);
            }
            // A looping clip jumps from its last key to its first, so both poses have to agree or
            // the joint would jerk at the turn of the loop.
            if (a->loop && !track.rotations.empty())
                EXPECT_LT(test::angleDegrees(track.rotations.front().value, track.rotations.back().value), 0.1f);
            if (a->loop && !track.positions.empty())
                EXPECT_LT(glm::length(track.positions.front().value - track.positions.back().value), 1e-4f);
        }
    }
}

struct Receiver : Behaviour {
    GW_COMPONENT(Receiver, Behaviour)
public:
    int strikes = 0, hitEnds = 0;
    void ApplyDamagetoOthers() { ++strikes; }
    void MakeHitFalse() { ++hitEnds; }
    // Publishes the methods by name, so that they can be called by string while a clip plays; a
    // misspelt entry would leave its counter at zero.
    static void Operations(OperationList<Receiver>& ops) {
        ops("ApplyDamagetoOthers", &Receiver::ApplyDamagetoOthers)("MakeHitFalse", &Receiver::MakeHitFalse);
    }
};

// Member order matters: the engine is built first and torn down last, and the animator and the
// receiver are added to the rig made before them.
struct ZombieControllerTest : testing::Test {
    Engine engine;
    GameObject* rig = test::buildRig("Zombie");
    Animator* animator = rig->AddComponent<Animator>();
    Receiver* receiver = rig->AddComponent<Receiver>();
    ZombieControllerTest() { engine.addSystem<AnimationSystem>(); }
    void set(int animCount, bool hit = false) {
        animator->SetInteger("AnimCount", animCount);
        animator->SetBool("Hit", hit);
    }
};

TEST_F(ZombieControllerTest, anim_count_picks_the_clip_of_the_table) {
    struct Case {
        int value;
        const char* clip;
    };
    const Case human[] = {{0, "Idle1"}, {1, "Idle2"}, {2, "Walk1"}, {6, "Walk5"}, {7, "Run1"}, {9, "Run3"}, {10, "Attack1"},
                          {13, "Attack4"}, {21, "CrawlIdle"}, {22, "Crawl"}, {24, "CrawlAttack"}, {0, "Idle1"}};
    animator->controller = ZombieControllers::Human();
    for (const auto& c : human) {
        set(c.value);
        // Gives the animator time to leave the state of the previous value before the name is
        // checked; value 6, for example, has to end in AnimCount6.
        engine.runFor(0.3);
        const auto info = animator->GetCurrentAnimatorStateInfo(0);
        EXPECT_TRUE(info.IsName("AnimCount" + std::to_string(c.value))) << c.value;
    }
    animator->controller = ZombieControllers::NonHuman();
    set(3);
    engine.runFor(2);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("AnimCount3"));
    EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo(0).loop);
}

TEST_F(ZombieControllerTest, attack_strikes_each_loop_and_a_hit_reaction_ends_once_per_hit) {
    animator->controller = ZombieControllers::Human();
    set(10);
    // 0.2 + 3.3 = 3.5 s: enough for the third strike, too short for a fourth.
    engine.runFor(0.2 + 1.1 * 3);
    EXPECT_EQ(receiver->strikes, 3);

    set(14, true);
    // Hit stays true for the whole second, yet one end is reported, so the reaction does not
    // repeat by itself.
    engine.runFor(1.0);
    EXPECT_EQ(receiver->hitEnds, 1);
    // The zombie clears "Hit" on MakeHitFalse; struck again with the same
    // clip value, the reaction plays and reports again.
    animator->SetBool("Hit", false);
    // Frames have to run while Hit is false; setting it false and true again without them would
    // hide the change from the animator.
    engine.runFor(0.3);
    animator->SetBool("Hit", true);
    engine.runFor(1.0);
    EXPECT_EQ(receiver->hitEnds, 2);
}

}  // namespace
