// What building kit objects costs: a zombie is built on every spawn, a
// player and an arena once per scene load, the menu's sets once per menu.
#include <benchmark/benchmark.h>

#include "content/ContentCache.h"
#include "content/kit/CharacterLooks.h"
#include "content/kit/GunLooks.h"
#include "content/kit/SchoolKit.h"
#include "content/kit/Showroom.h"
#include "content/kit/ZombieLooks.h"
#include "engine/core/Core.h"

using namespace gw;
using namespace gw::content;

namespace {

// Built content is shared as it is in a run of the game.
gw::content::ContentCache contentCache;

template <class Build>
void buildAndRemove(benchmark::State& state, Build build) {
    Engine engine;
    for (auto _ : state) {
        GameObject* root = GameObject::Create("Root");
        build(*root);
        Object::Destroy(root);
        engine.frame();
    }
}

void BM_ZombieSpawnBuild(benchmark::State& state) {
    buildAndRemove(state, [](GameObject& root) { ZombieLooks::build(root, ZombieLooks::Kind::Walker, 1); });
}
BENCHMARK(BM_ZombieSpawnBuild)->Unit(benchmark::kMicrosecond);

void BM_PlayerBuild(benchmark::State& state) {
    buildAndRemove(state, [](GameObject& root) { CharacterLooks::buildPlayer(root, 3, {0, 8, 16}); });
}
BENCHMARK(BM_PlayerBuild)->Unit(benchmark::kMicrosecond);

void BM_SchoolArenaBuild(benchmark::State& state) {
    buildAndRemove(state, [](GameObject& root) { SchoolKit::buildArena(root, {}); });
}
BENCHMARK(BM_SchoolArenaBuild)->Unit(benchmark::kMicrosecond);

// The gun showroom with every gun, and the character stage with all 14.
void BM_MenuSetsBuild(benchmark::State& state) {
    Engine engine;
    for (auto _ : state) {
        const GunShowroom room = buildGunShowroom(GunLooks::count());
        const CharacterStage stage = buildCharacterStage();
        Object::Destroy(room.root);
        Object::Destroy(stage.envi);
        engine.frame();
    }
}
BENCHMARK(BM_MenuSetsBuild)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
