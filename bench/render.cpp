// What a frame costs to draw at 1280x720 on Mesa's software GL (llvmpipe, two
// threads): the render test scene, the kit preview and a level in play as the
// game shows them, and a yard of many boxes drawn one by one against the same
// boxes merged as static geometry.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "app/Systems.h"
#include "bench/LevelRig.h"
#include "content/Content.h"
#include "content/ContentCache.h"
#include "engine/core/Core.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/Settings.h"
#include "game/core/StaticVariables.h"

using namespace gw;

namespace {

// Built content is shared as it is in a run of the game.
gw::content::ContentCache contentCache;

double peakRssMiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

struct Rig {
    std::shared_ptr<GLSurface> surface;
    std::unique_ptr<Engine> engine;
    RenderSystem* renderer = nullptr;

    Rig() {
        setenv("LP_NUM_THREADS", "2", 0);
        WindowConfig cfg;
        cfg.hidden = true;
        cfg.vsync = false;
        surface = GLSurface::open(cfg);
        if (!surface) return;
        const glm::ivec2 d = surface->drawableSize();
        Screen::setSize(d.x, d.y);
        engine = std::make_unique<Engine>();
        renderer = engine->addSystem<RenderSystem>(surface);
    }
    void report(benchmark::State& state) {
        const RenderStats& s = renderer->stats();
        state.counters["draw_calls"] = s.drawCalls;
        state.counters["triangles"] = s.triangles;
        state.counters["peak_rss_MiB"] = peakRssMiB();
    }
};

void frames(benchmark::State& state, Rig& rig) {
    rig.engine->frame();  // uploads and batches happen here, not in the timing
    rig.renderer->finish();
    for (auto _ : state) {
        rig.engine->frame();
        rig.renderer->finish();
    }
    rig.report(state);
}

void BM_RenderTestSceneFrame(benchmark::State& state) {
    Rig rig;
    if (!rig.renderer) return state.SkipWithError("no GL context");
    content::registerAll();
    SceneManager::LoadScene("RenderTest");
    frames(state, rig);
}
BENCHMARK(BM_RenderTestSceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The kit on show, the look the levels share.
void BM_PreviewSceneFrame(benchmark::State& state) {
    Rig rig;
    if (!rig.renderer) return state.SkipWithError("no GL context");
    content::registerAll();
    SceneManager::LoadScene("Preview");
    frames(state, rig);
}
BENCHMARK(BM_PreviewSceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// A level in play as the game runs it, every system installed: the school
// arena, the player with the display and minimap, and the first wave; the 3D
// view at full size and at 60 % (--render-scale). Beside the timed frames it
// draws the same view the way the renderer drew before its savings
// (RenderOptions::none) and the way it draws now, frame after frame in one
// run, and reports both medians, their ratio and what each step of a frame took.
struct FrameTimes {
    double medianMs = 0;      // wall clock, frame asked to frame drawn
    double cpuMsPerFrame = 0;  // every thread of the process, the GL's own included
};

double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

FrameTimes timeFrames(Engine& engine, RenderSystem& renderer, int frames) {
    std::vector<double> ms;
    const double cpu0 = processCpuMs();
    for (int i = 0; i < frames; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        engine.frame();
        renderer.finish();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    const double cpu = (processCpuMs() - cpu0) / frames;
    std::nth_element(ms.begin(), ms.begin() + ptrdiff_t(ms.size() / 2), ms.end());
    return {ms[ms.size() / 2], cpu};
}

void BM_SchoolLevelFrame(benchmark::State& state) {
    bench::LevelRig rig(1);
    Engine& engine = *rig.engine;
    RenderSystem* renderer = rig.renderer;
    if (!renderer) return state.SkipWithError("no GL context");
    renderer->renderScale(float(state.range(0)) / 100.f);
    rig.play(1);
    engine.runFor(6);  // the objective banner closes and the wave appears
    constexpr int kCompared = 120;
    renderer->options(RenderOptions::none());
    engine.runFor(0.2);  // settle: the first frame of a path rebuilds what it keeps
    const FrameTimes before = timeFrames(engine, *renderer, kCompared);
    state.counters["before_draws"] = renderer->stats().drawCalls;
    renderer->options(RenderOptions{});
    engine.runFor(0.2);
    const FrameTimes after = timeFrames(engine, *renderer, kCompared);
    renderer->finish();
    for (auto _ : state) {
        engine.frame();
        renderer->finish();
    }
    state.counters["before_median_ms"] = before.medianMs;
    state.counters["after_median_ms"] = after.medianMs;
    state.counters["after_to_before"] = after.medianMs / before.medianMs;
    // Busy time of all threads: steadier than the wall clock on a shared machine.
    state.counters["before_cpu_ms"] = before.cpuMsPerFrame;
    state.counters["after_cpu_ms"] = after.cpuMsPerFrame;
    state.counters["draw_calls"] = renderer->stats().drawCalls;
    state.counters["triangles"] = renderer->stats().triangles;
    state.counters["culled"] = renderer->stats().renderersCulled;
    const FrameStats& steps = engine.frameStats();
    for (FrameStep k : {FrameStep::Update, FrameStep::Physics, FrameStep::Navigation, FrameStep::Animation, FrameStep::Render})
        state.counters[std::string("step_") + frameStepName(k) + "_ms"] = steps.smoothed(k);
    state.counters["peak_rss_MiB"] = peakRssMiB();
}
BENCHMARK(BM_SchoolLevelFrame)->ArgName("scale_pct")->Arg(100)->Arg(60)->Unit(benchmark::kMillisecond)->UseRealTime();

// A 40 x 40 yard of boxes under a camera and eight lanterns.
void BM_BoxYardFrame(benchmark::State& state) {
    Rig rig;
    if (!rig.renderer) return state.SkipWithError("no GL context");
    const bool isStatic = state.range(0) != 0;
    GameObject* cam = GameObject::Create("cam");
    cam->transform().position({0, 25, -30});
    cam->transform().LookAt({0, 0, 5});
    cam->AddComponent<Camera>()->farClipPlane = 200;
    for (int i = 0; i < 8; ++i) {
        GameObject* l = GameObject::Create("lamp");
        l->transform().position({float(i % 4) * 12 - 18, 2, float(i / 4) * 20 - 10});
        l->AddComponent<Light>()->range = 12;
    }
    auto mesh = MeshPrimitives::box(glm::vec3(1));
    MaterialPtr mats[] = {Material::create("a", Color{0.6f, 0.5f, 0.4f, 1}), Material::create("b", Color{0.4f, 0.5f, 0.6f, 1})};
    for (int x = 0; x < 40; ++x)
        for (int z = 0; z < 40; ++z) {
            GameObject* go = GameObject::Create("box");
            go->transform().position({float(x) * 1.5f - 30, 0.5f, float(z) * 1.5f - 30});
            auto* r = go->AddComponent<MeshRenderer>(mesh, mats[(x + z) % 2]);
            r->isStatic = isStatic;
        }
    frames(state, rig);
}
BENCHMARK(BM_BoxYardFrame)->ArgName("static")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
