/*
 * Checks how a single rigid body answers to forces, contacts, drag, sleep and mode switches, and
 * who hears its collisions. Tests that need exact numbers call physicsStep with a fixed 0.02 and
 * mostly turn gravity off; those about landing or resting run the engine for a time and allow a
 * tolerance. Loops over cases either space their objects apart or destroy them and run a frame
 * before the next case. The contact tests at the end hang logs at several levels of a hierarchy
 * and compare the names each one heard.
 */
#include <cmath>

#include "tests/engine/physics/PhysicsFixture.h"

using namespace gw;
using gw::test::ContactLog;
using gw::test::PhysicsFixture;

namespace {

using RigidbodyTest = PhysicsFixture;

TEST_F(RigidbodyTest, forces_change_velocity_by_mode_and_mass) {
    struct Case {
        ForceMode mode;
        bool stepped;  // Force and Acceleration act over one step
        float expectedX;
    } cases[] = {
        {ForceMode::Impulse, false, 2.f},         // 4 / 2 kg
        {ForceMode::VelocityChange, false, 4.f},
        {ForceMode::Force, true, 4.f / 2 * 0.02f},
        {ForceMode::Acceleration, true, 4.f * 0.02f},
    };
    int i = 0;
    for (const Case& c : cases) {
        // Earlier crates stay in the world, so each new one is placed 5 further along to keep
        // clear of them.
        GameObject* go = box("Crate" + std::to_string(i), {float(i) * 5, 10, 0}, {1, 1, 1});
        ++i;
        Rigidbody* rb = body(go, 2, false);
        rb->AddForce({4, 0, 0}, c.mode);
        if (c.stepped) {
            // A force is only stored until the step, whereas an impulse shows in the velocity at
            // once.
            EXPECT_FLOAT_EQ(rb->velocity().x, 0.f);
            physics->physicsStep(0.02f);
        }
        EXPECT_NEAR(rb->velocity().x, c.expectedX, 1e-4f) << int(c.mode);
        EXPECT_NEAR(rb->velocity().y, 0.f, 1e-5f);
        if (c.stepped) {
            physics->physicsStep(0.02f);  // a force lasts one step only
            EXPECT_NEAR(rb->velocity().x, c.expectedX, 1e-4f) << int(c.mode);
        }
    }
}

TEST_F(RigidbodyTest, explosion_pushes_bodies_away_and_up_within_its_radius_only) {
    struct Case {
        glm::vec3 at;
        float upwards;
        float expectedSpeed;  // impulse 100 on 1 kg, fading to 0 at radius 5
        bool lifted;
    } cases[] = {
        {{3, 0, 0}, 0, 100 * (1 - 3.f / 5), false},
        {{3, 0, 0}, 1, 100 * (1 - 3.f / 5), true},
        {{0, 0, -1}, 2, 100 * (1 - 1.f / 5), true},
        {{6, 0, 0}, 1, 0, false},
    };
    for (const Case& c : cases) {
        GameObject* go = box("Barrel", c.at + glm::vec3(0, 50, 0), {0.5f, 0.5f, 0.5f});
        Rigidbody* rb = body(go, 1, false);
        rb->AddExplosionForce(100, glm::vec3(0, 50, 0), 5, c.upwards, ForceMode::Impulse);
        const glm::vec3 v = rb->velocity();
        EXPECT_NEAR(glm::length(v), c.expectedSpeed, 1e-3f);
        if (c.expectedSpeed > 0) {
            EXPECT_GT(glm::dot(v, c.at), 0.f) << "pushed away";
            EXPECT_EQ(v.y > 1e-3f, c.lifted);
        }
        Object::Destroy(go);
        engine.frame();
    }
}

TEST_F(RigidbodyTest, body_falls_lands_and_reports_one_collision_begin) {
    floor();
    GameObject* crate = box("Crate", {0, 3, 0}, {1, 1, 1});
    Rigidbody* rb = body(crate, 5);
    auto* log = crate->AddComponent<ContactLog>();
    auto* floorLog = GameObject::Find("Floor")->AddComponent<ContactLog>();
    run(0.3);
    EXPECT_LT(crate->transform().position().y, 3.f);
    EXPECT_LT(rb->velocity().y, 0.f);
    run(3);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
    // The crate rests for most of the run, yet the list holds one entry: staying in contact is not
    // a new collision.
    EXPECT_EQ(log->collisions, std::vector<std::string>{"Floor"});
    EXPECT_EQ(floorLog->collisions, std::vector<std::string>{"Crate"});
    // The normal points toward the object that receives the callback, here up to the crate.
    EXPECT_GT(log->lastNormal.y, 0.9f);  // from the floor toward the crate
}

TEST_F(RigidbodyTest, kinematic_body_holds_still_until_switched_to_dynamic) {
    GameObject* go = box("Mine", {0, 5, 0}, {1, 1, 1});
    Rigidbody* rb = body(go, 1);
    rb->isKinematic = true;
    run(0.5);
    EXPECT_FLOAT_EQ(go->transform().position().y, 5.f);
    // A kinematic body discards this impulse instead of saving it. The velocity after the switch
    // is therefore 5, from the second impulse alone, and not 15.
    rb->AddForce({0, 10, 0}, ForceMode::Impulse);
    EXPECT_FLOAT_EQ(rb->velocity().y, 0.f);
    rb->isKinematic = false;
    rb->AddForce({0, 5, 0}, ForceMode::Impulse);
    EXPECT_NEAR(rb->velocity().y, 5.f, 1e-4f);
    run(2);
    EXPECT_LT(go->transform().position().y, 0.f);
}

TEST_F(RigidbodyTest, move_position_carries_kinematic_and_dynamic_bodies_there_on_the_next_step) {
    for (bool kinematic : {true, false}) {
        GameObject* go = box("Lift", {0, 10, 0}, {1, 1, 1});
        Rigidbody* rb = body(go, 1, false);
        rb->isKinematic = kinematic;
        run(0.05);
        rb->MovePosition({3, 10, 0});
        physics->physicsStep(0.02f);
        EXPECT_NEAR(go->transform().position().x, 3.f, 1e-4f) << kinematic;
        // The second step checks that no speed is left over: covering 3 m in 0.02 s is 150 m/s,
        // which would carry a dynamic body on to 6.
        physics->physicsStep(0.02f);
        EXPECT_NEAR(go->transform().position().x, 3.f, 1e-4f) << kinematic;
        Object::Destroy(go);
        engine.frame();
    }
}

TEST_F(RigidbodyTest, fast_small_body_does_not_pass_through_a_thin_wall) {
    box("Wall", {0, 0, 5}, {4, 4, 0.1f});
    GameObject* grenade = GameObject::Create("Grenade");
    grenade->AddComponent<SphereCollider>()->radius = 0.05f;
    Rigidbody* rb = body(grenade, 0.4f, false);
    // At this speed a 0.02 step covers 3 m, far more than the wall's 0.1, so checking only the end
    // positions could miss the wall.
    rb->velocity({0, 0, 150});
    run(0.5);
    EXPECT_LT(grenade->transform().position().z, 5.f);
}

TEST_F(RigidbodyTest, rigidbody_added_later_turns_existing_colliders_into_a_pushed_body) {
    floor();
    GameObject* obstacle = box("Obstacle", {0, 0.5f, 0}, {1, 1, 1});
    // Lets the box enter the world as a static collider first, so the body really is added to
    // something already there.
    run(0.1);
    auto* rb = obstacle->AddComponent<Rigidbody>();
    rb->mass = 30;
    rb->AddForce({1, 0, 0}, ForceMode::Impulse);
    // The mass set just before must already count, without waiting for a step.
    EXPECT_NEAR(rb->velocity().x, 1.f / 30, 1e-5f);
    EXPECT_EQ(obstacle->GetComponent<Collider>()->attachedRigidbody(), rb);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.rigidbody, rb);
    rb->AddForce({3, 0, 0}, ForceMode::VelocityChange);  // a shove friction cannot swallow at once
    run(0.5);
    EXPECT_GT(obstacle->transform().position().x, 0.3f);
}

TEST_F(RigidbodyTest, gravity_switch_and_frozen_rotation_hold) {
    GameObject* floating = box("Floating", {0, 5, 0}, {1, 1, 1});
    body(floating, 1, false);
    GameObject* spinner = box("Spinner", {5, 5, 0}, {1, 1, 1});
    Rigidbody* rb = body(spinner, 1, false);
    rb->constraints = RigidbodyConstraints::FreezeRotation;
    rb->AddTorque({0, 10, 0}, ForceMode::Impulse);
    run(1);
    EXPECT_FLOAT_EQ(floating->transform().position().y, 5.f);
    // The torque would spin a free body at once; the frozen axes have to absorb it completely.
    EXPECT_NEAR(glm::length(rb->angularVelocity()), 0.f, 1e-5f);
}

TEST_F(RigidbodyTest, resting_body_falls_asleep_and_wakes_when_pushed) {
    floor();
    GameObject* crate = box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    Rigidbody* rb = body(crate, 1);
    run(4);
    EXPECT_TRUE(rb->IsSleeping());
    rb->AddForce({0, 3, 0}, ForceMode::VelocityChange);
    // The push itself wakes the body; no step runs in between.
    EXPECT_FALSE(rb->IsSleeping());
}

}  // namespace

namespace {

using DragTest = gw::test::PhysicsFixture;

TEST_F(DragTest, drag_takes_its_share_of_the_velocity_each_second) {
    struct Case {
        float drag;
        // For a drag of 1, exponential decay leaves 3.68 and fifty steps of losing 2 percent leave
        // 3.64, so the range admits either way of computing it.
        float low, high;  // speed left of 10 after one second
    } cases[] = {{0, 9.99f, 10.01f}, {1, 3.4f, 3.9f}, {5, 0.0f, 0.2f}};
    for (const Case& c : cases) {
        GameObject* go = box("Puck", {0, 20, 0}, {0.3f, 0.3f, 0.3f});
        Rigidbody* rb = body(go, 1, false);
        rb->drag = c.drag;
        rb->velocity({10, 0, 0});
        // Fifty steps of 0.02 make up exactly the one second that the ranges assume.
        for (int i = 0; i < 50; ++i) physics->physicsStep(0.02f);
        EXPECT_GE(rb->velocity().x, c.low) << c.drag;
        EXPECT_LE(rb->velocity().x, c.high) << c.drag;
        Object::Destroy(go);
        engine.frame();
    }
}

}  // namespace

namespace {

// Who hears a contact: the collider's object and everything above it, while
// what stands beside it hears nothing.
struct ContactReachTest : gw::test::PhysicsFixture {
    ContactLog* listen(GameObject* go) { return go->AddComponent<ContactLog>(); }
    // The expected log of a listener that heard one collision, so a repeated callback fails the
    // comparison too.
    static std::vector<std::string> once(const char* name) { return {name}; }
};

TEST_F(ContactReachTest, an_animated_part_walked_into_a_static_prop_is_heard_up_its_figure) {
    GameObject* desk = box("Desk", {1, 1, 0}, {1, 1, 1});
    GameObject* figure = GameObject::Create("Figure");
    GameObject* arm = box("Arm", {-1, 1, 0}, {0.6f, 0.2f, 0.2f}, 0, figure);
    body(arm, 3, false)->isKinematic = true;  // a bone's body of its own, as a living ragdoll has
    GameObject* bystander = GameObject::Create("Bystander");
    ContactLog *figureLog = listen(figure), *armLog = listen(arm), *deskLog = listen(desk), *bystanderLog = listen(bystander);
    run(0.1);
    // Before the move the arm is well clear of the desk, so anything logged here would be a false
    // contact.
    EXPECT_TRUE(figureLog->collisions.empty());
    figure->transform().position({1.2f, 0, 0});  // the arm now reaches into the desk
    run(0.2);
    EXPECT_EQ(armLog->collisions, once("Desk"));
    // The figure has no body of its own; it hears the contact as the arm's parent.
    EXPECT_EQ(figureLog->collisions, once("Desk"));
    // The other side is named after the object that holds the collider, not after the figure above
    // it.
    EXPECT_EQ(deskLog->collisions, once("Arm"));
    EXPECT_TRUE(bystanderLog->collisions.empty());
    // Neither gives way: the arm goes where its figure takes it, the desk stays.
    EXPECT_NEAR(arm->transform().position().x, 0.2f, 1e-4f);
    EXPECT_NEAR(desk->transform().position().x, 1.f, 1e-4f);
}

TEST_F(ContactReachTest, a_compound_body_and_the_object_above_it_hear_what_its_collider_lands_on) {
    floor();
    GameObject* train = GameObject::Create("Train");
    GameObject* cart = GameObject::Create("Cart", train);
    cart->transform().position({0, 2, 0});
    GameObject* wheel = box("Wheel", {0, 2, 0}, {0.5f, 0.5f, 0.5f}, 0, cart);
    // The body sits in the middle of the chain: the train above has none, and the wheel below only
    // has the collider.
    body(cart, 10);
    ContactLog *trainLog = listen(train), *cartLog = listen(cart), *wheelLog = listen(wheel);
    ContactLog* floorLog = listen(GameObject::Find("Floor"));
    run(2);
    for (ContactLog* log : {trainLog, cartLog, wheelLog}) EXPECT_EQ(log->collisions, once("Floor"));
    // One landing gives the floor a single entry, named after the wheel and not the cart that
    // carries the body.
    EXPECT_EQ(floorLog->collisions, once("Wheel"));
}

}  // namespace
