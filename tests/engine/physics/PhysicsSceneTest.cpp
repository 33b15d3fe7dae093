/*
 * Checks how physics worlds follow scenes, and how bodies and colliders enter and leave them at
 * run time. SetUp registers three scenes under names, and a test loads one and runs the engine so
 * that the change takes effect. Other tests destroy objects, bodies or touched things in mid-run
 * and look at what queries still find. The last two cover adding the physics system after the
 * objects, and adding it twice.
 */
#include "tests/engine/physics/PhysicsFixture.h"

using namespace gw;
using gw::test::ContactLog;
using gw::test::PhysicsFixture;

namespace {

// Queries while its scene is being torn down, as a camera rig might.
struct ProbeOnDisable : Behaviour {
    void OnDisable() override {
        // Changes a collider during teardown as well as querying. The probe sits at y = 20, above
        // the ray's start at 10, so only the floor could be hit.
        GetComponent<Collider>()->enabled(false);
        hits += Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20);
    }
    // Static, because the component is destroyed with its scene and the count is read afterwards.
    static inline int hits = 0;
};

struct PhysicsSceneTest : PhysicsFixture {
    void SetUp() override {
        SceneManager::Register("Yard", 200, [](Scene&) {
            floor();
            GameObject* crate = box("Crate", {0, 2, 0}, {1, 1, 1});
            crate->AddComponent<Rigidbody>();
        });
        SceneManager::Register("Empty", 201, [](Scene&) {});
        SceneManager::Register("Probing", 202, [](Scene&) {
            box("Probe", {0, 20, 0}, {1, 1, 1})->AddComponent<ProbeOnDisable>();  // torn down first
            floor();
        });
    }
};

TEST_F(PhysicsSceneTest, each_loaded_scene_gets_a_world_that_goes_with_it) {
    box("Early", {0, 0, 50}, {1, 1, 1});  // made before any load: the "Untitled" scene
    EXPECT_TRUE(Physics::Raycast({0, 0, 45}, {0, 0, 1}, 10));
    SceneManager::LoadScene("Yard");
    engine.runFor(1);
    ASSERT_EQ(SceneManager::GetActiveScene()->name(), "Yard");
    EXPECT_EQ(physics->worlds().size(), 1u);  // Untitled went with the load
    // One world is left, and it must belong to the scene now active rather than to the one that
    // was unloaded.
    EXPECT_EQ(physics->worlds().front()->scene(), SceneManager::GetActiveScene());
    EXPECT_FALSE(Physics::Raycast({0, 0, 45}, {0, 0, 1}, 10));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject->name, "Crate");
    EXPECT_NEAR(hit.point.y, 1.f, 0.05f);  // landed on the floor
    SceneManager::LoadScene("Empty");
    engine.frame();
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10));
    EXPECT_EQ(physics->worlds().size(), 1u);
}

TEST_F(PhysicsSceneTest, queries_made_while_a_scene_unloads_find_none_of_it) {
    SceneManager::LoadScene("Probing");
    engine.runFor(0.1);
    // The count outlives scenes and tests, so it is cleared just before the unload being measured.
    ProbeOnDisable::hits = 0;
    SceneManager::LoadScene("Empty");
    engine.frame();
    EXPECT_EQ(ProbeOnDisable::hits, 0);
    EXPECT_EQ(physics->worlds().size(), 1u);
    EXPECT_EQ(physics->worlds().front()->scene()->name(), "Empty");
}

TEST_F(PhysicsSceneTest, collider_marked_for_removal_leaves_queries_from_the_next_step) {
    GameObject* wall = box("Wall", {0, 0, 5}, {2, 2, 1});
    box("Back", {0, 0, 8}, {2, 2, 1});
    run(0.05);
    Object::Destroy(wall);
    // Destroying only marks the wall, so it is still found at this point. Its near face is at 4.5,
    // and a length of 5 stops short of the box behind.
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 5));
    // Stepping by hand, with no engine frame, shows that the physics step itself drops the marked
    // collider.
    physics->physicsStep(0.02f);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 5));
    engine.frame();
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10));
}

TEST_F(PhysicsSceneTest, body_and_collider_removed_at_run_time_leave_the_rest_standing) {
    floor();
    GameObject* crate = box("Crate", {0, 3, 0}, {1, 1, 1});
    auto* rb = body(crate, 1);
    run(0.1);
    Object::Destroy(rb);
    run(1);
    const float y = crate->transform().position().y;
    // If it were still falling, the crate would have reached the floor within this second and rest
    // at 0.5.
    EXPECT_GT(y, 2.f);  // static again where it was
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.gameObject, crate);
}

TEST_F(PhysicsSceneTest, collision_callbacks_may_destroy_what_they_touch) {
    struct Breaker : Behaviour {
        // Runs on the floor's side of the contact, so each shell is destroyed from inside the
        // callback that reports it.
        void OnCollisionEnter(const Collision& c) override { Object::Destroy(c.gameObject); }
    };
    floor();
    for (int i = 0; i < 5; ++i) {
        // The rising heights make the shells land at different times, so destruction is spread
        // over several steps.
        GameObject* shell = box("Shell", {float(i), 1 + float(i) * 0.3f, 0}, {0.2f, 0.2f, 0.2f});
        body(shell, 0.1f);
    }
    GameObject::Find("Floor")->AddComponent<Breaker>();
    run(2);
    EXPECT_EQ(GameObject::Find("Shell"), nullptr);
}

// Physics added to an engine whose objects already attached: the crate is a
// body over its collider, the lid waits inactive and attaches once shown.
TEST(PhysicsInstalledLate, takes_in_the_bodies_and_colliders_attached_before_it) {
    Engine engine;
    PhysicsFixture::floor();
    GameObject* crate = PhysicsFixture::box("Crate", {0, 3, 0}, {1, 1, 1});
    PhysicsFixture::body(crate, 1);
    GameObject* lid = PhysicsFixture::box("Lid", {5, 0.5f, 0}, {1, 1, 1});
    lid->SetActive(false);
    engine.frame();
    // With no physics system present a query simply misses.
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20));

    auto* physics = engine.addSystem<PhysicsSystem>();
    engine.runFor(1.5);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject, crate);
    EXPECT_NE(hit.rigidbody, nullptr);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);  // fell onto the floor
    EXPECT_GT(physics->stepCount(), 0);
    // The floor lies under this ray too, so a hit is allowed as long as it is not the inactive
    // lid.
    EXPECT_FALSE(Physics::Raycast({5, 10, 0}, {0, -1, 0}, hit) && hit.gameObject == lid);
    lid->SetActive(true);
    // No step runs after the activation: the lid must be found at once.
    ASSERT_TRUE(Physics::Raycast({5, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject, lid);
}

TEST_F(PhysicsSceneTest, a_second_physics_system_is_reported_and_the_first_keeps_the_colliders) {
    box("Wall", {0, 0, 5}, {2, 2, 1});
    engine.frame();
    auto* second = engine.addSystem<PhysicsSystem>();
    EXPECT_TRUE(Log::capturedContains("A second Physics system was added"));
    EXPECT_EQ(engine.system<PhysicsSystem>(), physics);
    box("Back", {0, 0, 8}, {2, 2, 1});
    engine.frame();
    EXPECT_TRUE(second->worlds().empty());
    RaycastHit hit;
    // The ray starts beyond the first wall, so it can only find the box made after the second
    // system was added.
    ASSERT_TRUE(Physics::Raycast({0, 0, 6}, {0, 0, 1}, hit, 5));
    EXPECT_EQ(hit.gameObject->name, "Back");
}

}  // namespace
