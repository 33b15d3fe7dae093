/*
 * Bakes a navigation mesh from box colliders and checks point sampling, path finding and the
 * movement of agents on it. SetUp builds the floor and wall and then bakes, so tests start with a
 * mesh made from just those two boxes. An agent attaches itself to the mesh when it is added, and
 * from then on engine frames move it and its transform. Walking and arrival are therefore judged
 * after a number of frames, with tolerances on the positions.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

using namespace gw;

namespace {

// A 30 m square floor with a 10 m wall across the middle (z = 0).
struct NavigationTest : testing::Test {
    Engine engine;
    PhysicsSystem* physics = engine.addSystem<PhysicsSystem>();
    NavigationSystem* nav = engine.addSystem<NavigationSystem>();
    NavMesh* mesh = nullptr;

    // The position is the centre of the box: the floor at y = -0.5 with height 1 has its top at 0,
    // and the wall spans x from -5 to 5 and y from 0 to 2.
    static GameObject* box(const char* name, glm::vec3 pos, glm::vec3 size) {
        GameObject* go = GameObject::Create(name);
        go->transform().position(pos);
        go->AddComponent<BoxCollider>()->size = size;
        return go;
    }
    void SetUp() override {
        box("Floor", {0, -0.5f, 0}, {30, 1, 30});
        box("Wall", {0, 1, 0}, {10, 2, 1});
        mesh = nav->bake(*SceneManager::GetActiveScene());
        ASSERT_NE(mesh, nullptr);
    }
    NavMeshAgent* agentAt(glm::vec3 p, float speed = 3.5f) {
        GameObject* go = GameObject::Create("Zombie");
        // The place is set before the component is added, because the agent looks for the mesh at
        // that moment; added first, it would start from wherever a new object stands.
        go->transform().position(p);
        auto* a = go->AddComponent<NavMeshAgent>();
        a->speed = speed;
        a->radius = 0.4f;
        return a;
    }
};

TEST_F(NavigationTest, bake_reports_time_and_triangles_and_leaves_moving_bodies_out) {
    EXPECT_TRUE(Log::capturedContains("NavMesh baked for Untitled in "));
    EXPECT_TRUE(Log::capturedContains(" ms (24 triangles)"));
    GameObject* crate = box("Crate", {5, 0.5f, 5}, {1, 1, 1});
    crate->AddComponent<Rigidbody>();
    GameObject* zone = box("Zone", {-5, 0.5f, 5}, {1, 1, 1});
    zone->GetComponent<Collider>()->isTrigger = true;
    // The list holds three corners per triangle. Two boxes of 12 triangles give 24, and 24 * 3 =
    // 72 stays the same because the crate has a Rigidbody and the zone is a trigger.
    EXPECT_EQ(NavMesh::CollectTriangles(*SceneManager::GetActiveScene()).size(), 24u * 3);
}

TEST_F(NavigationTest, sample_position_finds_the_nearest_walkable_point_within_range) {
    struct Case {
        glm::vec3 from;
        float range;
        bool found;
        float y;
    } cases[] = {
        {{3, 2, 3}, 3, true, 0},
        {{3, 2, 3}, 1, false, 0},
        {{0, 0, 0}, 2, true, 0},   // under the wall: snapped beside it
        {{60, 0, 0}, 5, false, 0},
    };
    for (const Case& c : cases) {
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition(c.from, hit, c.range), c.found) << c.from.x << "," << c.from.y;
        if (c.found) {
            EXPECT_NEAR(hit.position.y, c.y, 0.25f);
            EXPECT_LE(hit.distance, c.range);
        }
    }
}

TEST_F(NavigationTest, path_goes_round_the_wall_and_none_leads_off_the_mesh) {
    std::vector<glm::vec3> corners;
    ASSERT_TRUE(mesh->CalculatePath({0, 0, -5}, {0, 0, 5}, corners));
    ASSERT_GE(corners.size(), 3u);
    // The wall ends at x = 5 and x = -5, so the first bend must lie beyond one of these.
    EXPECT_GT(std::abs(corners[1].x), 5.f);
    EXPECT_NEAR(corners.back().z, 5.f, 0.1f);
    EXPECT_FALSE(mesh->CalculatePath({0, 0, -5}, {80, 0, 0}, corners));
}

TEST_F(NavigationTest, agent_walks_around_the_wall_to_its_destination_and_stops) {
    NavMeshAgent* a = agentAt({0, 0, -5});
    ASSERT_TRUE(a->isOnNavMesh());
    ASSERT_TRUE(a->SetDestination({0, 0, 5}));
    EXPECT_TRUE(a->hasPath());
    EXPECT_TRUE(a->pathPending());
    engine.frame();
    EXPECT_FALSE(a->pathPending());
    EXPECT_GT(a->remainingDistance(), 10.f);  // the way round, not the 10 m straight line
    float widest = 0;
    // The bound of 900 frames keeps the test from hanging if the agent gets stuck.
    for (int i = 0; i < 60 * 15 && a->hasPath(); ++i) {
        engine.frame();
        const glm::vec3 p = a->transform().position();
        // Takes the sideways distance just while the agent is level with the wall, so a detour
        // elsewhere cannot pass for going round it.
        if (std::abs(p.z) < 0.9f) widest = std::max(widest, std::abs(p.x));
    }
    const glm::vec3 end = a->transform().position();
    EXPECT_NEAR(end.x, 0, 0.3f);
    EXPECT_NEAR(end.z, 5, 0.3f);
    EXPECT_GT(widest, 5.f);  // went round the wall's end, not through it
    EXPECT_FALSE(a->hasPath());
    EXPECT_LT(a->remainingDistance(), 0.3f);
    EXPECT_LT(glm::length(a->velocity()), 0.01f);
}

TEST_F(NavigationTest, agent_faces_where_it_walks) {
    NavMeshAgent* a = agentAt({5, 0, -10});
    a->angularSpeed = 720;
    a->SetDestination({12, 0, -10});
    // Seven metres at a speed of 3.5 take at least 2 s, so after one second the agent is still
    // walking along +x.
    engine.runFor(1);
    EXPECT_NEAR(a->transform().forward().x, 1.f, 0.05f);
}

TEST_F(NavigationTest, speed_zero_or_stopped_halts_the_agent_at_once) {
    for (bool useStop : {false, true}) {
        NavMeshAgent* a = agentAt({-10, 0, -10});
        a->SetDestination({10, 0, -10});
        engine.runFor(1);
        ASSERT_GT(glm::length(a->velocity()), 1.f);
        if (useStop) a->isStopped = true;
        else a->speed = 0;
        engine.frame();
        const glm::vec3 held = a->transform().position();
        EXPECT_EQ(glm::length(a->velocity()), 0.f);
        engine.runFor(0.5);
        EXPECT_LT(glm::length(a->transform().position() - held), 0.02f);
        Object::Destroy(a->gameObject());
        engine.frame();
    }
}

TEST_F(NavigationTest, stopping_distance_ends_the_walk_short_of_the_goal) {
    NavMeshAgent* a = agentAt({-10, 0, -10});
    a->stoppingDistance = 2;
    a->SetDestination({0, 0, -10});
    engine.runFor(6);
    EXPECT_FALSE(a->hasPath());
    EXPECT_NEAR(a->transform().position().x, -2, 0.3f);
}

TEST_F(NavigationTest, agent_off_the_mesh_snaps_nearby_or_reports_itself) {
    NavMeshAgent* near = agentAt({4, 1.5f, 4});
    EXPECT_TRUE(near->isOnNavMesh());
    EXPECT_NEAR(near->transform().position().y, 0, 0.25f);
    NavMeshAgent* far = agentAt({80, 0, 0});
    EXPECT_FALSE(far->isOnNavMesh());
    EXPECT_FALSE(far->SetDestination({0, 0, -5}));
    EXPECT_TRUE(Log::capturedContains("NavMeshAgent on 'Zombie' is off the navigation mesh at (80.00, 0.00, 0.00)"));
    EXPECT_TRUE(far->Warp({5, 0, 5}));
    EXPECT_TRUE(far->isOnNavMesh());
}

TEST_F(NavigationTest, disabled_agent_leaves_the_crowd_and_rejoins_where_it_was_put) {
    NavMeshAgent* a = agentAt({-5, 0, -5});
    a->enabled(false);
    EXPECT_FALSE(a->isOnNavMesh());
    a->transform().position({6, 0, 6});
    // Enabling attaches the agent at its transform's current place. Were the old crowd position
    // kept, the next frame would pull it back towards x = -5.
    a->enabled(true);
    EXPECT_TRUE(a->isOnNavMesh());
    engine.frame();
    EXPECT_NEAR(a->transform().position().x, 6, 0.05f);
}

TEST_F(NavigationTest, agents_in_a_crowd_keep_apart) {
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 6; ++i) {
        agents.push_back(agentAt({-10 + float(i) * 0.9f, 0, -12}));
        agents.back()->SetDestination({0, 0, -8});
    }
    // Six agents share one goal and each has a radius of 0.4, so full separation would be 0.8 m;
    // the check below lets them press together down to 0.5 m.
    engine.runFor(6);
    for (size_t i = 0; i < agents.size(); ++i)
        for (size_t j = i + 1; j < agents.size(); ++j)
            EXPECT_GT(glm::length(agents[i]->transform().position() - agents[j]->transform().position()), 0.5f);
}

}  // namespace
