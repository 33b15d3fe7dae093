/*
 * Moves colliders in and out of a trigger box and compares the enter and exit events that
 * ContactLog records with the expected lists. SetUp places the trigger zone and a kinematic box,
 * with a log on each; moveTo repositions the box and runs the simulation, which has to happen
 * before a log is read. The last test builds its own scene on the bare fixture, so neither object
 * is in it.
 */
#include "tests/engine/physics/PhysicsFixture.h"

using namespace gw;
using gw::test::ContactLog;
using gw::test::PhysicsFixture;

namespace {

struct TriggerTest : PhysicsFixture {
    GameObject* zone = nullptr;
    ContactLog* zoneLog = nullptr;
    GameObject* mover = nullptr;
    ContactLog* moverLog = nullptr;
    Rigidbody* rb = nullptr;

    void SetUp() override {
        zone = box("Door", {0, 1, 0}, {2, 2, 2});
        zone->GetComponent<Collider>()->isTrigger = true;
        zoneLog = zone->AddComponent<ContactLog>();
        mover = box("Player", {-5, 1, 0}, {0.5f, 0.5f, 0.5f});
        rb = body(mover, 1, false);
        // Kinematic, so the position set by moveTo decides where the box is, not gravity or
        // contacts.
        rb->isKinematic = true;
        moverLog = mover->AddComponent<ContactLog>();
    }
    void moveTo(float x) {
        mover->transform().position({x, 1, 0});
        run(0.1);
    }
};

TEST_F(TriggerTest, crossing_fires_one_enter_and_one_exit_on_both_sides) {
    // -0.5, 0 and 0.5 all overlap the zone and must add one enter between them; the repeated 5
    // checks that staying outside adds nothing.
    for (float x : {-5.f, -0.5f, 0.f, 0.5f, 5.f, 5.f}) moveTo(x);
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"enter Player", "exit Player"}));
    EXPECT_EQ(moverLog->events, (std::vector<std::string>{"enter Door", "exit Door"}));
    moveTo(0);
    EXPECT_EQ(zoneLog->events.size(), 3u);
}

TEST_F(TriggerTest, leaving_by_deactivation_disabling_or_removal_fires_exit) {
    struct Case {
        const char* how;
    } cases[] = {{"deactivate"}, {"disable"}, {"destroy"}};
    for (const Case& c : cases) {
        zoneLog->events.clear();
        moveTo(0);
        ASSERT_EQ(zoneLog->events, std::vector<std::string>{"enter Player"}) << c.how;
        // As a std::string the comparisons below test the text; two char pointers would compare
        // addresses.
        const std::string how = c.how;
        if (how == "deactivate") mover->SetActive(false);
        if (how == "disable") mover->GetComponent<Collider>()->enabled(false);
        if (how == "destroy") Object::Destroy(mover);
        run(0.1);
        EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"enter Player", "exit Player"})) << c.how;
        if (how == "deactivate") mover->SetActive(true);
        if (how == "disable") mover->GetComponent<Collider>()->enabled(true);
        // This has to be the last case: the mover is gone, and moveTo would use it.
        if (how == "destroy") break;
        moveTo(-5);
    }
}

TEST_F(TriggerTest, static_colliders_inside_a_static_trigger_raise_nothing) {
    box("Wall", {0, 1, 0}, {0.2f, 0.2f, 0.2f});
    run(0.2);
    EXPECT_TRUE(zoneLog->events.empty());
}

TEST_F(TriggerTest, character_controller_walking_through_enters_and_leaves) {
    Object::Destroy(mover);
    floor();
    GameObject* player = GameObject::Create("Hero");
    player->transform().position({-4, 0.1f, 0});
    player->AddComponent<CharacterController>();
    // 100 steps of 0.1 carry the controller from x = -4 to about 6, right across the zone, while
    // the downward part presses it to the floor.
    for (int i = 0; i < 100; ++i) {
        player->GetComponent<CharacterController>()->Move({0.1f, -0.1f, 0});
        engine.frame();
    }
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"enter Hero", "exit Hero"}));
}

}  // namespace

namespace {

using OwnTriggerTest = gw::test::PhysicsFixture;

TEST_F(OwnTriggerTest, trigger_on_a_body_ignores_that_body_own_colliders) {
    GameObject* mine = box("Mine", {0, 0.5f, 0}, {1, 1, 1});
    body(mine, 1, false)->isKinematic = true;
    // The sensor encloses its own body's box, so the two overlap throughout and the pair must be
    // left out.
    GameObject* sensor = box("Sensor", {0, 0.5f, 0}, {2, 2, 2}, 0, mine);
    sensor->GetComponent<Collider>()->isTrigger = true;
    auto* log = sensor->AddComponent<gw::test::ContactLog>();
    run(0.1);
    EXPECT_TRUE(log->events.empty());
}

}  // namespace
