// Animation costs: one animator step for a crowd of zombie rigs (17 bones
// each), walking and running with the occasional crossfade.
#include <benchmark/benchmark.h>

#include "content/ContentCache.h"
#include "content/anim/HumanoidClips.h"
#include "content/anim/ZombieControllers.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Core.h"

using namespace gw;

namespace {

// Built content is shared as it is in a run of the game.
gw::content::ContentCache contentCache;

// Returns an unparented root whose joints are child objects named from kHumanBoneNames. The table
// needs an entry for each HumanBone, since the loop indexes it up to Count.
GameObject* rig(int i) {
    GameObject* root = GameObject::Create("Zombie" + std::to_string(i));
    GameObject* parents[size_t(HumanBone::Count)] = {};
    // Parent of each joint, in HumanBone order (-1: the root).
    static constexpr int parent[] = {-1, 0, 1, 2, 3, 2, 5, 6, 2, 8, 9, 0, 11, 12, 0, 14, 15};
    // A joint's parent has a lower index than its own, so its object already exists when the joint
    // is created: joint 5 hangs from joint 2. An entry pointing forward would read a null parent.
    for (size_t b = 0; b < size_t(HumanBone::Count); ++b) {
        GameObject* p = parent[b] < 0 ? root : parents[parent[b]];
        parents[b] = GameObject::Create(std::string(kHumanBoneNames[b]), p);
        parents[b]->transform().localPosition({0, 0.2f, 0});
    }
    return root;
}

void BM_AnimatorStep(benchmark::State& state) {
    Engine engine;
    auto* system = engine.addSystem<AnimationSystem>();
    const auto controller = content::ZombieControllers::Human();
    const int count = int(state.range(0));
    std::vector<Animator*> animators;
    for (int i = 0; i < count; ++i) {
        auto* a = rig(i)->AddComponent<Animator>();
        a->controller = controller;
        // Spreads the starting values over 2 to 9, so the rigs do not all begin alike: rig 7 gets
        // 9 and rig 8 is back at 2.
        a->SetInteger("AnimCount", 2 + i % 8);
        animators.push_back(a);
    }
    // One untimed frame, so that first-frame work stays out of the loop.
    engine.frame();
    int64_t frame = 0;
    // Rig i has its turn when frame % 10 equals i % 10. Ten frames on, the value has moved by 10 %
    // 8 = 2, so each turn differs from the last: rig 3 gets 8 at frame 3 and 2 at frame 13.
    for (auto _ : state) {
        // A tenth of the crowd changes its mind every frame.
        for (int i = int(frame % 10); i < count; i += 10) animators[size_t(i)]->SetInteger("AnimCount", 2 + int((frame + i) % 8));
        system->animate(1.f / 60);
        ++frame;
    }
    // kIsRate divides the rig steps by the measured time and kInvert turns that over, leaving
    // seconds per rig: 0.5 s for 1000 steps of 100 rigs is 5e-6.
    state.counters["us_per_rig"] = benchmark::Counter(double(state.iterations()) * count,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AnimatorStep)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_AnimatorStepThreeLayers(benchmark::State& state) {
    Engine engine;
    auto* system = engine.addSystem<AnimationSystem>();
    // One controller is shared by the whole crowd. Its layers hold a single state each and no
    // parameter changes, so this run has no crossfades.
    auto c = std::make_shared<AnimatorController>("Player");
    c->addLayer("Base").addState("Walk", content::HumanoidClips::AimWalk());
    c->addLayer("Upper", 1).addState("Reload", content::HumanoidClips::Reload());
    c->addLayer("Prone", 0.5f).addState("Prone", content::HumanoidClips::Prone());
    for (int i = 0; i < int(state.range(0)); ++i) rig(i)->AddComponent<Animator>()->controller = c;
    engine.frame();
    for (auto _ : state) system->animate(1.f / 60);
    state.counters["us_per_rig"] = benchmark::Counter(double(state.iterations()) * double(state.range(0)),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AnimatorStepThreeLayers)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
