// Navigation costs: baking a level and moving a crowd of 100 agents.
#include <benchmark/benchmark.h>

#include <random>

#include "engine/core/Core.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"

using namespace gw;

namespace {

// 100 m square with 200 crates and walls.
void buildLevel(std::mt19937& rng) {
    // Centres stay within 45 of the middle and half a crate is at most 2, so crates reach 47 at
    // most and never overhang the floor's edge at 50.
    std::uniform_real_distribution<float> across(-45, 45), size(0.5f, 4);
    auto box = [](glm::vec3 p, glm::vec3 s) {
        GameObject* go = GameObject::Create("Static");
        go->transform().position(p);
        go->AddComponent<BoxCollider>()->size = s;
    };
    // The floor is 1 thick and centred at -0.5, which puts its top at y = 0. Crates 2 high centred
    // at y = 1 therefore stand exactly on it.
    box({0, -0.5f, 0}, {100, 1, 100});
    for (int i = 0; i < 200; ++i) box({across(rng), 1, across(rng)}, {size(rng), 2, size(rng)});
}

void BM_BakeLevel(benchmark::State& state) {
    Engine engine;
    auto* nav = engine.addSystem<NavigationSystem>();
    // A fixed seed, so that successive runs bake the same layout.
    std::mt19937 rng(3);
    buildLevel(rng);
    for (auto _ : state) benchmark::DoNotOptimize(nav->bake(*SceneManager::GetActiveScene()));
}
BENCHMARK(BM_BakeLevel)->Unit(benchmark::kMillisecond);

void BM_CrowdUpdate100Agents(benchmark::State& state) {
    Engine engine;
    auto* nav = engine.addSystem<NavigationSystem>();
    std::mt19937 rng(5);
    buildLevel(rng);
    // Baked once, outside the timing, and before the agents are created.
    nav->bake(*SceneManager::GetActiveScene());
    std::uniform_real_distribution<float> across(-40, 40);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 100; ++i) {
        GameObject* go = GameObject::Create("Zombie");
        go->transform().position({across(rng), 0, across(rng)});
        auto* a = go->AddComponent<NavMeshAgent>();
        a->radius = 0.4f;
        agents.push_back(a);
    }
    // Everyone chases one of a few points, as zombies chase the player.
    const glm::vec3 goals[] = {{0, 0, 0}, {20, 0, 20}, {-20, 0, 10}};
    size_t frame = 0;
    for (auto _ : state) {
        // Goals change every 60 updates, one simulated second. Agent 0 heads for goal 0, then 1,
        // then 2, while its neighbours are one goal ahead, so the crowd stays split three ways.
        if (frame++ % 60 == 0)
            for (size_t i = 0; i < agents.size(); ++i) agents[i]->SetDestination(goals[(i + frame / 60) % 3]);
        // Called directly rather than through engine.frame(), so no other frame work is counted.
        nav->updateCrowds(1.f / 60);
    }
}
BENCHMARK(BM_CrowdUpdate100Agents)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
