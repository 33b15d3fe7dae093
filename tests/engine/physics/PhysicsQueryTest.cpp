/*
 * Checks what rays, swept spheres and overlap tests find in a small world, and when a change to
 * the world shows up in them. Most tests fire along +Z from the origin at two walls, whose near
 * faces are at z = 4.75 and z = 9.75, and compare the name of the object hit. Enabling, disabling
 * and activating are checked with no step in between, while moves, layer changes and new meshes
 * are given a short run first. The last tests use the bare fixture for colliders that share one
 * parent body.
 */
#include "tests/engine/physics/PhysicsFixture.h"

using namespace gw;
using gw::test::PhysicsFixture;

namespace {

struct PhysicsQueryTest : PhysicsFixture {
    // Two walls across +Z: a thin near one on layer 8, a far one on layer 0.
    void SetUp() override {
        box("Near", {0, 0, 5}, {4, 4, 0.5f}, 8);
        box("Far", {0, 0, 10}, {4, 4, 0.5f}, 0);
    }
    // Turns a query into a name, with "none" for a miss, so a case table can compare hits and
    // misses in the same way.
    static std::string hitName(const glm::vec3& origin, const glm::vec3& dir, float dist, uint32_t mask) {
        RaycastHit hit;
        return Physics::Raycast(origin, dir, hit, dist, mask) ? hit.gameObject->name : std::string("none");
    }
};

TEST_F(PhysicsQueryTest, ray_finds_the_nearest_collider_its_mask_lets_through) {
    struct Case {
        uint32_t mask;
        float distance;
        const char* expected;
    } cases[] = {
        {Physics::DefaultRaycastLayers, 100, "Near"},
        {LayerMask::AllExcept(8), 100, "Far"},
        {LayerMask::Of(8), 100, "Near"},
        {LayerMask::AllExcept(0) & LayerMask::AllExcept(8), 100, "none"},
        {Physics::DefaultRaycastLayers, 4, "none"},
        {LayerMask::AllExcept(8), 9, "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hitName({0, 0, 0}, {0, 0, 1}, c.distance, c.mask), c.expected) << "mask " << c.mask << " dist " << c.distance;
}

TEST_F(PhysicsQueryTest, hit_reports_point_normal_distance_and_owner) {
    RaycastHit hit;
    // The direction has length 2, yet the distance must come back as 4.75 and not half of it, so
    // it is measured in world units.
    ASSERT_TRUE(Physics::Raycast(Ray({0, 1, 0}, {0, 0, 2}), hit));
    EXPECT_NEAR(hit.distance, 4.75f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.75f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 1.f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f);
    EXPECT_EQ(hit.tag, "Untagged");
    EXPECT_EQ(hit.transform, &hit.gameObject->transform());
    EXPECT_EQ(hit.rigidbody, nullptr);
    // Asking for the base type finds the box collider.
    EXPECT_EQ(hit.collider, hit.gameObject->GetComponent<Collider>());
}

TEST_F(PhysicsQueryTest, ray_starting_inside_a_collider_finds_what_lies_beyond) {
    // Documented: the collider the ray starts in is not hit.
    GameObject* s = GameObject::Create("Ball");
    s->transform().position({0, 0, 2});
    s->AddComponent<SphereCollider>()->radius = 1;
    GameObject* c = GameObject::Create("Pill");
    c->transform().position({0, 0, 2});
    // A disabled capsule shares the ball's centre and must not turn up in any of the cases.
    c->AddComponent<CapsuleCollider>()->enabled(false);
    struct Case {
        glm::vec3 origin;
        const char* expected;
    } cases[] = {
        {{0, 0, 2}, "Near"},     // inside the ball
        {{0, 0, 5}, "Far"},      // inside the near wall
        {{0, 0, 0}, "Ball"},     // outside both
    };
    for (const Case& k : cases) EXPECT_EQ(hitName(k.origin, {0, 0, 1}, 100, Physics::DefaultRaycastLayers), k.expected);
}

TEST_F(PhysicsQueryTest, ray_of_zero_length_or_direction_hits_nothing) {
    RaycastHit hit;
    // The origin lies inside the near wall (4.75 to 5.25), so touching it at the start must not
    // count as a hit either.
    EXPECT_FALSE(Physics::Raycast({0, 0, 4.9f}, {0, 0, 1}, hit, 0));
    // A zero direction cannot be normalized; the query has to answer with a miss.
    EXPECT_FALSE(Physics::Raycast({0, 0, 4.9f}, {0, 0, 0}, hit, 100));
    EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 0).empty());
}

TEST_F(PhysicsQueryTest, raycast_all_lists_every_hit_nearest_first) {
    auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100);
    // A failed assert ends the test here, which guards the indexing below.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject->name, "Near");
    EXPECT_EQ(hits[1].gameObject->name, "Far");
    EXPECT_LT(hits[0].distance, hits[1].distance);
}

TEST_F(PhysicsQueryTest, queries_skip_disabled_colliders_and_inactive_objects_until_restored) {
    GameObject* near = GameObject::Find("Near");
    near->GetComponent<Collider>()->enabled(false);
    EXPECT_EQ(hitName({0, 0, 0}, {0, 0, 1}, 100, LayerMask::All), "Far");
    // The collider is switched back on before the object is deactivated, so the next miss can only
    // come from the inactive object.
    near->GetComponent<Collider>()->enabled(true);
    near->SetActive(false);
    EXPECT_EQ(hitName({0, 0, 0}, {0, 0, 1}, 100, LayerMask::All), "Far");
    near->SetActive(true);
    EXPECT_EQ(hitName({0, 0, 0}, {0, 0, 1}, 100, LayerMask::All), "Near");
}

TEST_F(PhysicsQueryTest, layer_changed_at_run_time_counts_from_the_next_step) {
    GameObject::Find("Near")->layer = 0;
    run(0.05);
    // The mask shuts out layer 8, where the wall began, so finding it proves that the new layer is
    // in use.
    EXPECT_EQ(hitName({0, 0, 0}, {0, 0, 1}, 100, LayerMask::AllExcept(8)), "Near");
}

TEST_F(PhysicsQueryTest, moved_static_collider_is_found_where_it_went_after_a_step) {
    GameObject::Find("Near")->transform().position({0, 10, 5});
    run(0.05);
    EXPECT_EQ(hitName({0, 0, 0}, {0, 0, 1}, 100, LayerMask::All), "Far");
    // The wall went up to y = 10, so a ray at that height finds it while the one at y = 0 passes
    // through to the far wall.
    EXPECT_EQ(hitName({0, 10, 0}, {0, 0, 1}, 100, LayerMask::All), "Near");
}

TEST_F(PhysicsQueryTest, triggers_are_hit_unless_the_query_ignores_them) {
    // The zone spans z = 1 to 3, in front of both walls, so it is the nearest hit whenever
    // triggers count.
    GameObject* zone = box("Zone", {0, 0, 2}, {2, 2, 2});
    zone->GetComponent<Collider>()->isTrigger = true;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, LayerMask::All, QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.gameObject->name, "Zone");
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, LayerMask::All, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.gameObject->name, "Near");
}

TEST_F(PhysicsQueryTest, mesh_collider_is_hit_from_its_front_only) {
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{{-5, 0, -5}}, {{5, 0, -5}}, {{5, 0, 5}}, {{-5, 0, 5}}};
    // With this order (v2 - v0) x (v1 - v0) points along +Y, and the second triangle agrees.
    // Swapping two indices would turn a face downward.
    mesh->indices = {0, 2, 1, 0, 3, 2};  // wound to face up
    GameObject* ground = GameObject::Create("Ground");
    ground->transform().position({0, -3, 0});
    ground->AddComponent<MeshCollider>()->sharedMesh = mesh;
    EXPECT_EQ(hitName({0, 0, 0}, {0, -1, 0}, 100, LayerMask::All), "Ground");
    // From below, the ray meets the back of the same triangles and passes through.
    EXPECT_EQ(hitName({0, -6, 0}, {0, 1, 0}, 100, LayerMask::All), "none");
}

TEST_F(PhysicsQueryTest, collider_on_an_object_never_moved_has_its_full_size) {
    // No transform setter is called, so the collider must get its full radius from the default
    // transform; its top is then at y = 1.
    GameObject::Create("Ball")->AddComponent<SphereCollider>()->radius = 1;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 1.f, 1e-3f);
}

TEST_F(PhysicsQueryTest, mesh_collider_without_triangles_is_reported_once_and_left_out) {
    GameObject* broken = GameObject::Create("Broken");
    auto* mc = broken->AddComponent<MeshCollider>();
    // Long enough for several steps, so an error repeated on each step would push the count above
    // one.
    run(0.2);
    int errors = 0;
    for (const auto& line : Log::captured()) errors += line.text == "MeshCollider on 'Broken' has no triangles";
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(hitName({0, 0, 0}, {0, 0, 1}, 100, LayerMask::All), "Near");
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{{-1, -1, 2}}, {{1, -1, 2}}, {{0, 1, 2}}};
    // This winding faces +Z, so the ray below has to come from z = 4 looking back. That origin
    // also lies in front of the near wall.
    mesh->indices = {0, 1, 2};
    mc->sharedMesh = mesh;
    run(0.05);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 4}, {0, 0, -1}, hit, 10));
    EXPECT_EQ(hit.gameObject, broken);
}

TEST_F(PhysicsQueryTest, overlap_lists_each_collider_of_a_body_once_in_creation_order) {
    GameObject* zombie = GameObject::Create("Zombie");
    zombie->transform().position({20, 0, 0});
    // The body is added before the parts exist; colliders created under it later must still report
    // it as theirs.
    body(zombie, 60, false)->isKinematic = true;
    GameObject* torso = box("Torso", {20, 1, 0}, {0.5f, 0.8f, 0.3f}, 0, zombie);
    torso->tag = "Body";
    GameObject* legs = box("Legs", {20, 0.3f, 0}, {0.5f, 0.6f, 0.3f}, 0, zombie);
    legs->tag = "Body";
    GameObject* head = GameObject::Create("Head", zombie);
    head->tag = "Head";
    head->transform().position({20, 1.7f, 0});
    head->AddComponent<SphereCollider>()->radius = 0.15f;
    GameObject* off = box("Off", {20, 1, 0.2f}, {0.1f, 0.1f, 0.1f}, 0, zombie);
    // Within reach of the sphere but disabled, so it must be missing from the list.
    off->GetComponent<Collider>()->enabled(false);

    auto found = Physics::OverlapSphere({20, 1, 1}, 2);
    std::vector<std::string> names;
    for (Collider* c : found) names.push_back(c->gameObject()->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Torso", "Legs", "Head"}));
    int bodies = 0;
    for (Collider* c : found) {
        bodies += c->CompareTag("Body");
        EXPECT_EQ(c->attachedRigidbody(), zombie->GetComponent<Rigidbody>());
    }
    EXPECT_EQ(bodies, 2);
    EXPECT_TRUE(Physics::OverlapSphere({20, 1, 1}, 2, LayerMask::AllExcept(0)).empty());
    // This small sphere lies wholly inside the head's collider, so being contained counts as
    // overlap.
    EXPECT_TRUE(Physics::CheckSphere({20, 1.7f, 0}, 0.05f));
    EXPECT_FALSE(Physics::CheckSphere({20, 5, 0}, 0.5f));
}

TEST_F(PhysicsQueryTest, sphere_cast_stops_where_the_sphere_first_touches) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 100));
    EXPECT_EQ(hit.gameObject->name, "Near");
    // The distance is how far the sphere's centre travels: 4.75 to the wall less the radius of
    // 0.5.
    EXPECT_NEAR(hit.distance, 4.25f, 0.02f);
    // At y = 3 the sphere's lowest point is at 2.5, clear of the walls, whose tops are at 2.
    EXPECT_FALSE(Physics::SphereCast({0, 3, 0}, 0.5f, {0, 0, 1}, hit, 100));
}

}  // namespace

namespace {

using BodyPartsTest = gw::test::PhysicsFixture;

TEST_F(BodyPartsTest, hit_box_on_an_animated_bone_is_found_where_the_bone_is) {
    GameObject* zombie = GameObject::Create("Zombie");
    body(zombie, 60, false)->isKinematic = true;
    GameObject* arm = box("Arm", {0, 1, 0}, {0.2f, 0.2f, 0.6f}, 0, zombie);
    arm->tag = "Body";
    run(0.05);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject, arm);
    arm->transform().localPosition({2, 1, 0});  // the animation swings it away
    // The moved bone reaches the queries through a step, so time has to pass before the rays are
    // fired.
    run(0.05);
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    ASSERT_TRUE(Physics::Raycast({2, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject, arm);
    // The hit names the arm as the object but the parent's body as the rigidbody.
    EXPECT_EQ(hit.rigidbody, zombie->GetComponent<Rigidbody>());
}

TEST_F(BodyPartsTest, two_collider_body_falls_as_one) {
    floor();
    GameObject* cart = GameObject::Create("Cart");
    cart->transform().position({0, 3, 0});
    box("Left", {-0.5f, 3, 0}, {0.4f, 0.4f, 0.4f}, 0, cart);
    box("Right", {0.5f, 3, 0}, {0.4f, 0.4f, 0.4f}, 0, cart);
    body(cart, 10);
    run(3);
    EXPECT_NEAR(GameObject::Find("Left")->transform().position().y, 0.2f, 0.05f);
    EXPECT_NEAR(GameObject::Find("Right")->transform().position().y, 0.2f, 0.05f);
    // The cart's origin is level with its boxes, so after a flat landing it rests at half a box
    // height, 0.2, as they do.
    EXPECT_NEAR(cart->transform().position().y, 0.2f, 0.05f);
}

}  // namespace
