/*
 * Walks a capsule-shaped character through a small scene and checks where it ends up, what it
 * reports touching and whom it tells. The fixture lays a floor with its top at y = 0 and drops the
 * hero from y = 0.5, so most tests settle with a few standing frames before they walk. Position,
 * isGrounded and collisionFlags are read after a Move, and the flags speak for the latest Move
 * alone. Later tests add a component that turns touched props into bodies, and a body that logs
 * being walked into.
 */
#include "tests/engine/physics/PhysicsFixture.h"

using namespace gw;
using gw::test::ContactLog;
using gw::test::PhysicsFixture;

namespace {

struct CharacterControllerTest : PhysicsFixture {
    GameObject* hero = nullptr;
    CharacterController* cc = nullptr;

    void SetUp() override {
        floor();
        hero = GameObject::Create("Hero");
        hero->transform().position({0, 0.5f, 0});
        cc = hero->AddComponent<CharacterController>();
        cc->radius = 0.4f;
        cc->height = 1.8f;
        // Half the height, which puts the bottom of the capsule at the hero's origin, so pos().y
        // reads as the height of the feet.
        cc->center = {0, 0.9f, 0};
        cc->stepOffset = 0.3f;
    }
    // Frames of walking with gravity pulling, as a movement component would.
    void walk(glm::vec3 perFrame, int frames) {
        for (int i = 0; i < frames; ++i) {
            // The downward part is added on each frame, even on the floor, so the controller keeps
            // pressing on it and stays grounded.
            cc->Move(perFrame + glm::vec3(0, -0.15f, 0));
            engine.frame();
        }
    }
    glm::vec3 pos() const { return hero->transform().position(); }
};

TEST_F(CharacterControllerTest, falls_airborne_then_lands_grounded_on_the_floor) {
    // One small move takes the feet from 0.5 to 0.4, still clear of the floor, so no flag may be
    // set.
    cc->Move({0, -0.1f, 0});
    EXPECT_FALSE(cc->isGrounded);
    EXPECT_EQ(cc->collisionFlags, CollisionFlags::None);
    walk({0, 0, 0}, 20);
    EXPECT_TRUE(cc->isGrounded);
    EXPECT_TRUE(cc->collisionFlags & CollisionFlags::Below);
    EXPECT_NEAR(pos().y, cc->skinWidth, 0.02f);
    // Velocity follows the motion made, not the motion asked for: the floor cancels the 0.15 per
    // frame, leaving about zero.
    EXPECT_NEAR(cc->velocity().y, 0.f, 0.5f);
}

TEST_F(CharacterControllerTest, velocity_is_the_motion_made_per_second) {
    walk({0, 0, 0}, 10);
    engine.frame();
    cc->Move({0.05f, 0, 0});
    EXPECT_NEAR(cc->velocity().x, 0.05f / Time::deltaTime(), 0.01f);
}

TEST_F(CharacterControllerTest, wall_blocks_and_the_controller_slides_along_it) {
    box("Wall", {2, 1, 0}, {0.5f, 2, 20});
    auto* log = hero->AddComponent<ContactLog>();
    walk({0.1f, 0, 0.05f}, 40);
    // The wall's near face is at 2 - 0.25 = 1.75, so the capsule's axis stops at 1.35 less the
    // skin, though 40 frames ask for 4 m.
    EXPECT_NEAR(pos().x, 2 - 0.25f - cc->radius - cc->skinWidth, 0.03f);
    EXPECT_GT(pos().z, 1.5f);  // kept sliding along the wall
    EXPECT_TRUE(cc->isGrounded);
    // A separate Move straight at the wall, so that the flags checked next come from this contact.
    cc->Move({0.1f, -0.1f, 0});
    EXPECT_TRUE(cc->collisionFlags & CollisionFlags::Sides);
    ASSERT_FALSE(log->touched.empty());
    EXPECT_NE(std::find(log->touched.begin(), log->touched.end(), "Wall"), log->touched.end());
}

TEST_F(CharacterControllerTest, climbs_steps_up_to_the_step_offset_only) {
    struct Case {
        float stepHeight;
        bool climbs;
    } cases[] = {{0.1f, true}, {0.25f, true}, {0.4f, false}, {0.8f, false}};
    for (const Case& c : cases) {
        // The step spans x = 1 to 3 with its top at stepHeight; 60 frames of 0.05 ask for 3 m,
        // enough to get well onto it.
        GameObject* step = box("Step", {2, c.stepHeight / 2, 0}, {2, c.stepHeight, 4});
        hero->transform().position({0, 0.1f, 0});
        walk({0, 0, 0}, 10);
        walk({0.05f, 0, 0}, 60);
        if (c.climbs) {
            EXPECT_GT(pos().x, 1.5f) << c.stepHeight;
            EXPECT_NEAR(pos().y, c.stepHeight + cc->skinWidth, 0.05f) << c.stepHeight;
        } else {
            // A blocked capsule stops with its axis a radius short of the face at x = 1, so at
            // about 0.6.
            EXPECT_LT(pos().x, 1.f - cc->radius + 0.01f) << c.stepHeight;
            EXPECT_NEAR(pos().y, cc->skinWidth, 0.05f) << c.stepHeight;
        }
        Object::Destroy(step);
        // The frame lets the destroyed step go before the next case builds one in the same place.
        engine.frame();
    }
}

TEST_F(CharacterControllerTest, walks_up_a_gentle_ramp_but_not_a_steep_one) {
    struct Case {
        float degrees;
        bool climbs;
    } cases[] = {{20, true}, {70, false}};
    for (const Case& c : cases) {
        GameObject* ramp = box("Ramp", {3, 0, 0}, {4, 0.2f, 4});
        // The box is centred at floor height, so the tilt sinks its near half and lifts its far
        // half. At 20 degrees the top face leaves the floor near x = 2.7.
        ramp->transform().eulerAngles({0, 0, c.degrees});
        hero->transform().position({0, 0.1f, 0});
        walk({0, 0, 0}, 10);
        walk({0.05f, 0, 0}, 80);
        EXPECT_EQ(pos().y > 0.5f, c.climbs) << c.degrees << " at " << pos().x << "," << pos().y;
        Object::Destroy(ramp);
        engine.frame();
    }
}

TEST_F(CharacterControllerTest, disabled_controller_neither_moves_nor_blocks) {
    walk({0, 0, 0}, 10);
    cc->enabled(false);
    const glm::vec3 before = pos();
    EXPECT_EQ(cc->Move({1, 0, 0}), CollisionFlags::None);
    EXPECT_EQ(pos(), before);
    engine.frame();
    // The ray ends at y = 0.5, above the floor, so only the hero's capsule could be hit.
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 4.5f));
    cc->enabled(true);
    run(0.05);
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 4.5f));
}

TEST_F(CharacterControllerTest, ceiling_stops_a_jump) {
    box("Ceiling", {0, 2.5f, 0}, {4, 0.2f, 4});
    walk({0, 0, 0}, 10);
    cc->Move({0, 2, 0});
    EXPECT_TRUE(cc->collisionFlags & CollisionFlags::Above);
    // The ceiling's underside is at 2.4. An unchecked 2 m move would carry the head past the whole
    // slab, so the path must be swept.
    EXPECT_LT(pos().y + 1.8f, 2.4f);
}

TEST_F(CharacterControllerTest, controller_blocks_falling_bodies) {
    walk({0, 0, 0}, 10);
    GameObject* crate = box("Crate", {0, 4, 0}, {0.5f, 0.5f, 0.5f});
    body(crate, 1);
    run(2);
    // Two seconds are ample for the fall; without the hero in the way the crate would rest at
    // 0.25.
    EXPECT_GT(crate->transform().position().y, 1.8f);
}

}  // namespace

namespace {

// The game's rule for crates in the way: give one a body and shove it.
class Shover : public Behaviour {
    GW_COMPONENT(Shover, Behaviour)
public:
    void OnControllerColliderHit(const ControllerColliderHit& hit) override {
        if (hit.gameObject->tag.find("Obstacle") == std::string::npos) return;
        Rigidbody* rb = hit.collider->attachedRigidbody();
        // Only the first touch adds a body; later touches find it attached and leave its mass
        // alone.
        if (!rb) {
            rb = hit.gameObject->AddComponent<Rigidbody>();
            rb->mass = 30;
        }
        // Dropping y keeps the downward part of the walk out of the shove, and normalizing makes
        // each shove an impulse of 1, however long the move was.
        rb->AddForce(glm::normalize(hit.moveDirection * glm::vec3(1, 0, 1)), ForceMode::Impulse);
        ++shoves;
        // An impulse changes the velocity at once, so this reads the speed before a step lets
        // friction act.
        lastSpeed = rb->velocity().x;
    }
    int shoves = 0;
    float lastSpeed = 0;
};

TEST_F(CharacterControllerTest, touched_obstacle_gets_a_body_and_is_shoved_away) {
    GameObject* crate = box("Crate", {1.5f, 0.5f, 0}, {1, 1, 1});
    crate->tag = "Obstacle";
    auto* shover = hero->AddComponent<Shover>();
    walk({0, 0, 0}, 10);
    walk({0.05f, 0, 0}, 30);
    EXPECT_GT(shover->shoves, 0);
    ASSERT_NE(crate->GetComponent<Rigidbody>(), nullptr);
    EXPECT_FLOAT_EQ(crate->GetComponent<Rigidbody>()->mass, 30.f);
    // A unit impulse on 30 kg; the floor's friction eats it within a step.
    EXPECT_NEAR(shover->lastSpeed, 1.f / 30, 0.005f);
    EXPECT_GE(crate->transform().position().x, 1.5f);
    EXPECT_LT(hero->transform().position().x, 1.f - cc->radius);
}

}  // namespace

namespace {

using ControllerContactTest = CharacterControllerTest;

TEST_F(ControllerContactTest, walking_into_a_resting_body_begins_a_collision_with_it) {
    GameObject* mine = box("Mine", {1.5f, 0.3f, 0}, {0.6f, 0.6f, 0.6f});
    body(mine, 20);
    auto* log = mine->AddComponent<ContactLog>();
    run(1);  // settle on the floor
    // Settling logs the floor, so the list is emptied to leave only what the walk causes.
    log->collisions.clear();
    walk({0, 0, 0}, 10);
    walk({0.05f, 0, 0}, 30);
    EXPECT_EQ(log->collisions, std::vector<std::string>{"Hero"});
}

}  // namespace
