// Headless frame cost of a level in play: five zombies as a time level keeps
// them, the same with the player holding fire, a stress crowd of two hundred,
// and the navigation bake per scene. The frame benchmarks report each step's
// mean microseconds as counters (us_physics, us_animation...).
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "app/Systems.h"
#include "content/Content.h"
#include "content/ContentCache.h"
#include "engine/core/Core.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/storage/Settings.h"
#include "game/core/StaticVariables.h"
#include "game/player/Playercontrol.h"
#include "game/zombies/ZombieController.h"

using namespace gw;

namespace {

// Built content is shared as it is in a run of the game.
gw::content::ContentCache contentCache;

struct Level {
    Engine engine;
    explicit Level(const char* scene, int level) {
        Log::setConsoleLevel(LogLevel::Error);
        Settings::openInMemory();
        StaticVariables::_iSelectedLevel(level);
        installSystems(engine, true);
        content::registerAll();
        SceneManager::LoadScene(scene);
        engine.frame();
    }
    // Runs the benchmark's frames, adding up what each step cost.
    void timeFrames(benchmark::State& state) {
        std::array<double, kFrameStepCount> sum{};
        int64_t frames = 0;
        for (auto _ : state) {
            engine.frame();
            const FrameStats& stats = engine.frameStats();
            for (size_t i = 0; i < kFrameStepCount; ++i) sum[i] += stats.lastMs[i];
            ++frames;
        }
        if (frames == 0) return;
        for (size_t i = 0; i < kFrameStepCount; ++i) {
            std::string key = std::string("us_") + frameStepName(FrameStep(i));
            for (char& c : key)
                if (c == ' ') c = '_';
            state.counters[key] = 1000 * sum[i] / double(frames);
        }
    }
    size_t liveZombies() {
        size_t n = 0;
        for (auto* z : Object::FindObjectsOfType<ZombieController>()) n += z->mb_isDead ? 0 : 1;
        return n;
    }
};

void BM_TimeLevelWithFiveZombies(benchmark::State& state) {
    Level level("Haunted Ship", 2);
    level.engine.runFor(30);  // the spawner fills the level to its five
    level.timeFrames(state);
    state.counters["zombies"] = double(level.liveZombies());
}
BENCHMARK(BM_TimeLevelWithFiveZombies)->Unit(benchmark::kMicrosecond);

// Fire held the whole time: shots, hits, shells, effects and reloads.
void BM_TimeLevelWithThePlayerFiring(benchmark::State& state) {
    Level level("Haunted Ship", 2);
    level.engine.runFor(30);
    Playercontrol* player = Playercontrol::Obj.get();
    if (!player) {
        state.SkipWithError("no player in the scene");
        return;
    }
    player->Firenow();
    level.engine.runFor(1);
    level.timeFrames(state);
    state.counters["zombies"] = double(level.liveZombies());
    state.counters["armed"] = player->activeWeapon() ? 1 : 0;
}
BENCHMARK(BM_TimeLevelWithThePlayerFiring)->Unit(benchmark::kMicrosecond);

void BM_StressCrowdOf200(benchmark::State& state) {
    Level level("Haunted School", 4);
    level.engine.runFor(3);
    Random::InitState(3);
    for (int i = 0; i < 200; ++i) {
        const glm::vec3 at{Random::Range(-18.f, 18.f), 0, Random::Range(-2.f, 18.f)};
        if (GameObject* z = Template("Walker").Instantiate(at))
            if (auto* zc = z->GetComponent<ZombieController>()) {
                zc->mb_CanRespondinStart = true;
                zc->Call_InitialSetup();
            }
    }
    level.engine.runFrames(5);
    level.timeFrames(state);
    state.counters["zombies"] = double(level.liveZombies());
}
BENCHMARK(BM_StressCrowdOf200)->Unit(benchmark::kMillisecond);

void BM_NavigationBake(benchmark::State& state, const char* scene) {
    Level level(scene, 1);
    auto* nav = level.engine.system<NavigationSystem>();
    for (auto _ : state) nav->bake(*SceneManager::GetActiveScene());
}
BENCHMARK_CAPTURE(BM_NavigationBake, school, "Haunted School")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NavigationBake, ship, "Haunted Ship")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NavigationBake, station, "Haunted Train Station")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
