// Physics costs on a level-sized scene: 500 static colliders, 200 bodies.
// Each query is also made on Bullet directly, to show what our layer adds.
#include <benchmark/benchmark.h>

#include <random>

#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace gw;

namespace {

// The scene and the query inputs that the benchmarks share. The engine is declared first because
// the initializer of physics uses it.
struct Level {
    Engine engine;
    PhysicsSystem* physics = engine.addSystem<PhysicsSystem>();
    std::vector<glm::vec3> origins, directions;

    // The fixed seed gives our layer and Bullet the same scene and the same rays in every run.
    Level() {
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> across(-95, 95), size(0.5f, 4), unit(-1, 1);
        auto box = [](glm::vec3 p, glm::vec3 s) {
            GameObject* go = GameObject::Create("Static");
            go->transform().position(p);
            go->AddComponent<BoxCollider>()->size = s;
            return go;
        };
        box({0, -0.5f, 0}, {200, 1, 200});
        for (int i = 0; i < 499; ++i) {
            // The size is drawn before the position because the height sets the centre: a crate 3
            // high is centred at 1.5 and rests on the floor. Heights run from 0.75 to 6.
            const glm::vec3 s(size(rng), size(rng) * 1.5f, size(rng));
            box({across(rng), s.y / 2, across(rng)}, s);
        }
        // Odd bodies are spheres and even ones boxes. They start 8 to 17 up, above the tallest
        // crate, so none begins inside one.
        for (int i = 0; i < 200; ++i) {
            GameObject* go = GameObject::Create("Body");
            go->transform().position({across(rng), 8 + float(i % 10), across(rng)});
            if (i % 2) go->AddComponent<SphereCollider>()->radius = 0.4f;
            else go->AddComponent<BoxCollider>()->size = glm::vec3(0.7f);
            go->AddComponent<Rigidbody>()->mass = 10;
        }
        engine.runFor(3);  // let the bodies land
        // The count is a power of two so that the benchmarks can wrap their index with & 1023:
        // query 1030 reuses entry 6. Change both together.
        for (int i = 0; i < 1024; ++i) {
            origins.push_back({across(rng), 1.5f, across(rng)});
            // Flattening the vertical part keeps most rays close to level, so they cross the
            // crates rather than leave at once.
            glm::vec3 d(unit(rng), unit(rng) * 0.3f, unit(rng));
            directions.push_back(glm::normalize(d));
        }
    }
    // Reaches the first world only, and needs that world to exist.
    btDiscreteDynamicsWorld& bullet() { return physics->worlds().front()->bullet(); }
};

// Built on the first call, before the caller's timed loop, and kept until the program exits.
// Changes one benchmark makes to the scene are seen by those that run after it.
Level& level() {
    static Level l;
    return l;
}

// The 1000 is the ray's length; each iteration casts one ray.
void BM_Raycast1000(benchmark::State& state) {
    Level& l = level();
    size_t i = 0;
    RaycastHit hit;
    int hits = 0;
    for (auto _ : state) {
        hits += Physics::Raycast(l.origins[i & 1023], l.directions[i & 1023], hit, 1000);
        ++i;
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_Raycast1000)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Raycast1000_BulletDirect(benchmark::State& state) {
    Level& l = level();
    size_t i = 0;
    int hits = 0;
    for (auto _ : state) {
        const glm::vec3 o = l.origins[i & 1023], d = l.directions[i & 1023];
        // Bullet wants two end points. The directions have unit length, so d * 1000 spans the same
        // segment as the Raycast above.
        const btVector3 from(o.x, o.y, o.z), to(o.x + d.x * 1000, o.y + d.y * 1000, o.z + d.z * 1000);
        // Needs to be new for each ray: it keeps the closest hit so far, which would cut the next
        // ray short.
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        l.bullet().rayTest(from, to, cb);
        hits += cb.hasHit();
        ++i;
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_Raycast1000_BulletDirect)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_OverlapSphere5(benchmark::State& state) {
    Level& l = level();
    size_t i = 0, found = 0;
    for (auto _ : state) {
        found += Physics::OverlapSphere(l.origins[i & 1023], 5).size();
        ++i;
    }
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_OverlapSphere5)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_OverlapSphere5_BulletDirect(benchmark::State& state) {
    Level& l = level();
    struct Collect : btCollisionWorld::ContactResultCallback {
        std::vector<const btCollisionObject*> found;
        // Bullet calls this for each contact point, with the probe as a and the object it met as
        // b.
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                                 const btCollisionObjectWrapper* b, int, int) override {
            // Contacts can be reported across a small gap, so a distance of 0.01 is dropped while
            // -0.1, an overlap, is kept.
            if (cp.getDistance() <= 0) found.push_back(b->getCollisionObject());
            return 0;
        }
    };
    size_t i = 0, found = 0;
    for (auto _ : state) {
        const glm::vec3 o = l.origins[i & 1023];
        btSphereShape sphere(5);
        btCollisionObject probe;
        // The probe stores only a pointer to the shape, so the sphere has to outlive the test.
        probe.setCollisionShape(&sphere);
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(o.x, o.y, o.z)));
        Collect cb;
        l.bullet().contactTest(&probe, cb);
        found += cb.found.size();
        ++i;
    }
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_OverlapSphere5_BulletDirect)->Repetitions(5)->ReportAggregatesOnly(true);

// Registered last, since its steps move the bodies that the queries above look for.
void BM_PhysicsStep(benchmark::State& state) {
    Level& l = level();
    // Half the bodies kept awake and moving, as in a fight.
    std::vector<Rigidbody*> bodies = Object::FindObjectsOfType<Rigidbody>();
    size_t n = 0;
    for (auto _ : state) {
        // The push comes every 25 steps, half a simulated second at 0.02 each, starting with the
        // first.
        if (n++ % 25 == 0)
            for (size_t k = 0; k < bodies.size(); k += 2) bodies[k]->AddForce({0, 3, 0}, ForceMode::VelocityChange);
        l.physics->physicsStep(0.02f);
    }
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
