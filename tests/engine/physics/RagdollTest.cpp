/*
 * Builds a bare skeleton of named transforms standing on a floor and checks the ragdoll made from
 * it. SetUp creates only the rig; each test adds the Ragdoll afterwards, and that component
 * supplies the bodies and joints. The bodies start kinematic and follow the rig until enable(true)
 * hands them to the simulation, optionally with a starting velocity. The tests cover mass and
 * joint counts, following, collapse and impulses.
 */
#include <cmath>

#include "engine/physics/Ragdoll.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace gw;
using gw::test::PhysicsFixture;

namespace {

struct RagdollTest : PhysicsFixture {
    GameObject* rig = nullptr;

    // Offsets are relative to the parent, so heights add up along the chain: the head ends at 0.95
    // + 0.12 + 0.2 + 0.25 + 0.1 = 1.62.
    GameObject* bone(const char* name, GameObject* parent, glm::vec3 local) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform().localPosition(local);
        return go;
    }
    // A standing T-pose, about 1.8 m tall, feet at y = 0.
    void SetUp() override {
        floor();
        rig = GameObject::Create("Zombie");
        GameObject* hips = bone("Hips", rig, {0, 0.95f, 0});
        GameObject* spine = bone("Spine", hips, {0, 0.12f, 0});
        GameObject* chest = bone("Chest", spine, {0, 0.2f, 0});
        GameObject* neck = bone("Neck", chest, {0, 0.25f, 0});
        bone("Head", neck, {0, 0.1f, 0});
        // Builds both sides with one set of offsets: -1 mirrors x and picks the left names.
        for (float side : {-1.f, 1.f}) {
            const bool left = side < 0;
            GameObject* upper = bone(left ? "LeftUpperArm" : "RightUpperArm", chest, {side * 0.18f, 0.2f, 0});
            GameObject* lower = bone(left ? "LeftLowerArm" : "RightLowerArm", upper, {side * 0.28f, 0, 0});
            bone(left ? "LeftHand" : "RightHand", lower, {side * 0.25f, 0, 0});
            GameObject* thigh = bone(left ? "LeftUpperLeg" : "RightUpperLeg", hips, {side * 0.1f, -0.05f, 0});
            GameObject* shin = bone(left ? "LeftLowerLeg" : "RightLowerLeg", thigh, {0, -0.42f, 0});
            bone(left ? "LeftFoot" : "RightFoot", shin, {0, -0.42f, 0});
        }
    }
    static float distance(Rigidbody* a, Rigidbody* b) {
        return glm::length(a->transform().position() - b->transform().position());
    }
};

TEST_F(RagdollTest, builds_a_body_per_major_bone_with_a_human_mass) {
    auto* ragdoll = rig->AddComponent<Ragdoll>();
    EXPECT_EQ(ragdoll->bodies().size(), 12u);
    EXPECT_NEAR(ragdoll->mass(), 70.f, 0.01f);
    EXPECT_GT(ragdoll->body(HumanBone::Hips)->mass, ragdoll->body(HumanBone::LeftLowerArm)->mass);
    // Twelve bodies joined as one tree need eleven joints, one for each body except the root.
    EXPECT_EQ(physics->jointCount(), 11u);
    for (Rigidbody* rb : ragdoll->bodies()) EXPECT_TRUE(rb->isKinematic);
}

TEST_F(RagdollTest, kinematic_ragdoll_follows_its_animated_rig) {
    auto* ragdoll = rig->AddComponent<Ragdoll>();
    run(0.5);
    EXPECT_NEAR(ragdoll->body(HumanBone::Head)->transform().position().y, 1.62f, 1e-4f);
    rig->transform().position({3, 0, 0});
    run(0.1);
    // Reads the position from the body itself, so it must have followed the rig and not just the
    // bone's transform.
    EXPECT_NEAR(ragdoll->body(HumanBone::Head)->position().x, 3.f, 1e-4f);
}

TEST_F(RagdollTest, simulated_ragdoll_falls_and_comes_to_rest_in_one_piece) {
    auto* ragdoll = rig->AddComponent<Ragdoll>();
    run(0.1);
    Rigidbody* hips = ragdoll->body(HumanBone::Hips);
    Rigidbody* upperArm = ragdoll->body(HumanBone::LeftUpperArm);
    Rigidbody* lowerArm = ragdoll->body(HumanBone::LeftLowerArm);
    Rigidbody* thigh = ragdoll->body(HumanBone::RightUpperLeg);
    Rigidbody* shin = ragdoll->body(HumanBone::RightLowerLeg);
    // Taken while the pose is still animated, as the reference for checking that the joints held:
    // 0.28 for the arm and 0.42 for the leg.
    const float arm = distance(upperArm, lowerArm), leg = distance(thigh, shin);
    ragdoll->enable(true, {0, 0, 1.5f});
    EXPECT_NEAR(hips->velocity().z, 1.5f, 1e-4f);
    float topSpeed = 0;
    for (int i = 0; i < 360; ++i) {
        engine.frame();
        // The peak is sampled on every frame, since a burst of speed from unstable joints could
        // have died down by the end.
        for (Rigidbody* rb : ragdoll->bodies()) topSpeed = std::max(topSpeed, glm::length(rb->velocity()));
    }
    // A free drop from head height ends near 5.6 m/s, so the limit leaves room for limbs whipping
    // round but not for a blow-up.
    EXPECT_LT(topSpeed, 12.f);
    EXPECT_LT(hips->transform().position().y, 0.5f);  // collapsed
    for (Rigidbody* rb : ragdoll->bodies()) {
        const glm::vec3 p = rb->transform().position();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        // No part may have sunk through the floor, whose top is at y = 0.
        EXPECT_GT(p.y, -0.05f) << rb->gameObject()->name;
        EXPECT_LT(glm::length(rb->velocity()), 0.3f) << rb->gameObject()->name;
        EXPECT_LT(glm::length(p - hips->transform().position()), 1.2f) << rb->gameObject()->name;
    }
    EXPECT_NEAR(distance(upperArm, lowerArm), arm, 0.05f);
    EXPECT_NEAR(distance(thigh, shin), leg, 0.05f);
}

TEST_F(RagdollTest, impulse_gives_every_part_the_same_change_of_velocity) {
    auto* ragdoll = rig->AddComponent<Ragdoll>();
    ragdoll->enable(true);
    ragdoll->AddImpulse({140, 0, 0});
    // 140 spread over 70 kg is 2 m/s. Each body has to get a share in proportion to its mass, or
    // light limbs would shoot ahead of the trunk.
    for (Rigidbody* rb : ragdoll->bodies()) EXPECT_NEAR(rb->velocity().x, 2.f, 1e-3f);
}

}  // namespace
