// The menu scene: how long "0_Menu" takes to build (a return from every level
// pays it), and what a frame of the gun showroom costs, headless (the game's
// own work) and drawn at 1280x720 on Mesa's software GL under Xvfb.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "app/Systems.h"
#include "app/scenario/ScenarioRunner.h"
#include "content/Content.h"
#include "content/ContentCache.h"
#include "content/sound/SoundLibrary.h"
#include "engine/core/Core.h"
#include "engine/device/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/Settings.h"

using namespace gw;

namespace {

// Built content is shared as it is in a run of the game.
gw::content::ContentCache contentCache;

void BM_MenuSceneLoad(benchmark::State& state) {
    Settings::openInMemory();
    Screen::setSize(1280, 720);
    Engine engine;
    installSystems(engine, true);
    content::registerAll();
    // The start-up scene has made the menu's sounds by the time it loads.
    content::SoundLibrary::get("menu_music");
    SceneManager::LoadScene("0_Menu");
    engine.frame();
    for (auto _ : state) {
        SceneManager::LoadScene("0_Menu");
        engine.frame();
    }
}
BENCHMARK(BM_MenuSceneLoad)->Unit(benchmark::kMillisecond);

// Arg 0: headless; 1: drawn in a hidden window (needs a display, e.g. Xvfb).
void BM_GunShowroomFrame(benchmark::State& state) {
    const bool drawn = state.range(0) != 0;
    setenv("LP_NUM_THREADS", "2", 0);
    Settings::openInMemory();
    Screen::setSize(1280, 720);
    Engine engine;
    WindowConfig cfg;
    cfg.hidden = true;
    cfg.vsync = false;
    RenderSystem* renderer = installSystems(engine, !drawn, cfg).renderer;
    if (drawn && !renderer) return state.SkipWithError("no GL context");
    content::registerAll();
    ScenarioRunner runner(engine);
    if (runner.run("load \"0_Menu\"\nwait 0.3\ntap Btn_Play\nwait 0.6\ntap Btn_Level_1\nwait 1.5\nexpect active GunPage\n", "menu") != 0)
        return state.SkipWithError("the gun page did not open");
    for (auto _ : state) {
        engine.frame();
        if (renderer) renderer->finish();
    }
    if (renderer) {
        state.counters["draw_calls"] = renderer->stats().drawCalls;
        state.counters["triangles"] = renderer->stats().triangles;
    }
}
BENCHMARK(BM_GunShowroomFrame)->ArgName("drawn")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
