/*
 * Plays animation clips on the generated rigs and measures where the bones end up in the world.
 * The fixture gives each test an engine with an AnimationSystem. A test then builds a character,
 * attaches an Animator with a controller, steps frames and reads the posed transforms. Each
 * character is destroyed before the next one is built.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "content/anim/HumanoidClips.h"
#include "content/anim/ZombieControllers.h"
#include "content/kit/CharacterLooks.h"
#include "content/kit/HumanoidRig.h"
#include "content/kit/ZombieLooks.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Core.h"

using namespace gw;
using namespace gw::content;

namespace {

struct RigAnimationTest : testing::Test {
    Engine engine;
    RigAnimationTest() { engine.addSystem<AnimationSystem>(); }
};

}  // namespace

// The kit's rigs rest as the clips expect (limbs hanging, +Z forward), so a
// gait moves the feet along Z and keeps them near the ground.
TEST_F(RigAnimationTest, kit_zombies_step_their_feet_under_the_shared_controllers) {
    struct Case {
        ZombieLooks::Kind kind;
        int animCount;
    };
    const Case cases[] = {{ZombieLooks::Kind::Walker, 2}, {ZombieLooks::Kind::Brute, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(ZombieLooks::kindName(c.kind));
        GameObject* z = GameObject::Create("Zombie");
        ZombieLooks::build(*z, c.kind, 0);
        auto* animator = z->AddComponent<Animator>();
        animator->controller = ZombieLooks::isHuman(c.kind) ? ZombieControllers::Human() : ZombieControllers::NonHuman();
        animator->SetInteger("AnimCount", c.animCount);
        Transform& foot = HumanoidRig::bone(*z, HumanBone::LeftFoot)->transform();
        // Has to be read before the first frame, while the foot still stands where the builder put
        // it.
        const glm::vec3 rest = foot.position();
        // The extremes start far outside the real range, so the first sample replaces them.
        float minZ = 1e9f, maxZ = -1e9f, lowest = 1e9f;
        for (int i = 0; i < 90; ++i) {
            engine.frame();
            const glm::vec3 p = foot.position();
            minZ = std::min(minZ, p.z - rest.z);
            maxZ = std::max(maxZ, p.z - rest.z);
            lowest = std::min(lowest, p.y);
        }
        EXPECT_GT(maxZ - minZ, 0.15f) << "the foot swings along the walking direction";
        EXPECT_GT(lowest, -0.1f) << "feet do not sink through the floor";
        // At some point the foot must come down to near its resting height, so a gait that floats
        // fails too.
        EXPECT_LT(lowest, rest.y + 0.1f);
        Object::Destroy(z);
        engine.frame();
    }
}

TEST_F(RigAnimationTest, the_aiming_clip_points_every_characters_gun_straight_ahead) {
    auto controller = std::make_shared<AnimatorController>("Aim");
    controller->addLayer("Base").addState("Aim", HumanoidClips::Aim());
    for (int i : {0, 5, 13}) {
        SCOPED_TRACE(CharacterLooks::at(i).name);
        GameObject* player = GameObject::Create("Player");
        // The turn proves that the gun follows the player: one stuck on world +Z would score cos
        // 30 = 0.87 below and fail.
        player->transform().eulerAngles({0, 30, 0});
        CharacterLooks::buildPlayer(*player, i, {8});
        player->AddComponent<Animator>()->controller = controller;
        engine.runFrames(20);
        const Transform& gun = HumanoidRig::find(*player, "Allguns")->transform();
        // Allows about 11 degrees off the player's heading, and the next check about 20 degrees of
        // tilt from upright.
        EXPECT_GT(glm::dot(gun.forward(), player->transform().forward()), 0.98f);
        EXPECT_GT(gun.up().y, 0.94f);
        Object::Destroy(player);
        engine.frame();
    }
}
