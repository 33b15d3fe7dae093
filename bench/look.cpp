// How readable a level is and what it costs to draw, at 1280x720 on Mesa's
// software GL (run under xvfb-run -a -s "-screen 0 1280x720x24"): each
// environment at two of its levels, every system installed, seen from the
// player's start once the objective banner has gone. Reports the mean
// brightness (0..255) of the middle of the view and of the sky band at its top
// edge, with the draws and triangles of the frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/LevelRig.h"

using namespace gw;

namespace {

// Mean luminance 0..255 of a region given as fractions from the top-left corner.
double brightness(const std::vector<uint8_t>& rgba, int w, int h, double x0, double y0, double x1, double y1) {
    double sum = 0;
    int n = 0;
    for (int y = int(y0 * h); y < int(y1 * h); ++y)
        for (int x = int(x0 * w); x < int(x1 * w); ++x, ++n) {
            const uint8_t* p = &rgba[(size_t(h - 1 - y) * size_t(w) + size_t(x)) * 4];  // rows come bottom up
            sum += 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
        }
    return n ? sum / n : 0;
}

void BM_LevelLook(benchmark::State& state) {
    const int level = int(state.range(0));
    bench::LevelRig rig(level);
    Engine& engine = *rig.engine;
    RenderSystem* renderer = rig.renderer;
    if (!renderer) return state.SkipWithError("no GL context");
    StaticVariables::_iTimeBombHelp(1);  // its one-time hint would cover the view
    rig.play(level);
    engine.runFor(6);
    if (level == 2)  // the barrel hint of level 2, closed as its OK would
        if (GameObject* hint = GameObject::Find("_gBarrelHelp")) hint->SetActive(false);
    renderer->finish();
    for (auto _ : state) {
        engine.frame();
        renderer->finish();
    }
    int w = 0, h = 0;
    const std::vector<uint8_t> pixels = renderer->capture(w, h);
    state.counters["centre_255"] = brightness(pixels, w, h, 0.33, 0.33, 0.67, 0.67);
    state.counters["edge_255"] = brightness(pixels, w, h, 0.28, 0, 0.44, 0.15);
    state.counters["draw_calls"] = renderer->stats().drawCalls;
    state.counters["triangles"] = renderer->stats().triangles;
}
BENCHMARK(BM_LevelLook)->ArgName("level")->Arg(1)->Arg(7)->Arg(2)->Arg(11)->Arg(3)->Arg(16)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
