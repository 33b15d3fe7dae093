// Interface costs: hit testing a crowded canvas (every touch of every frame
// does one), and building the draw list for it.
#include <benchmark/benchmark.h>

#include "engine/core/Core.h"
#include "engine/device/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBatcher.h"

using namespace gw;

namespace {

// A level-select page: 20 panels of 10 controls each (200 in all), panels
// holding a background, buttons and captions three levels deep.
void buildCanvas(int controls) {
    Screen::setSize(1280, 720);
    RectTransform* root = RectTransform::Create("Canvas");
    root->gameObject()->AddComponent<Canvas>();
    root->gameObject()->AddComponent<CanvasScaler>();
    root->gameObject()->AddComponent<GraphicRaycaster>();
    // Each panel counts as one control and its nine buttons as the rest. The division drops a
    // remainder: 205 still builds 20 panels, and fewer than 10 builds none.
    const int panels = controls / 10;
    for (int p = 0; p < panels; ++p) {
        RectTransform* panel = RectTransform::Create("Panel", root->gameObject());
        panel->anchorMin = panel->anchorMax = {0, 0};
        panel->sizeDelta = {240, 140};
        // Five panels to a row, 250 apart across and 150 apart in y, which leaves gaps of 10
        // around a 240 by 140 panel. Panel 7 is column 2 of row 1, at (630, 230).
        panel->anchoredPosition({130.f + float(p % 5) * 250, 80.f + float(p / 5) * 150});
        panel->gameObject()->AddComponent<Image>();
        for (int c = 0; c < 9; ++c) {
            RectTransform* btn = RectTransform::Create("Btn_Level", panel->gameObject());
            btn->anchorMin = btn->anchorMax = {0, 0};
            btn->sizeDelta = {70, 40};
            // A grid of three by three inside the panel. Button 5 is column 2 of row 1, at (200,
            // 70); the steps of 80 and 45 exceed the button's 70 by 40, so neighbours do not
            // overlap.
            btn->anchoredPosition({40.f + float(c % 3) * 80, 25.f + float(c / 3) * 45});
            btn->gameObject()->AddComponent<Image>();
            btn->gameObject()->AddComponent<Button>();
        }
    }
}

void BM_HitTestCanvas(benchmark::State& state) {
    Engine engine;
    // Declared after the engine, so it is destroyed before it.
    EventSystem events;
    buildCanvas(int(state.range(0)));
    glm::vec2 p{600, 300};
    for (auto _ : state) {
        benchmark::DoNotOptimize(events.RaycastAll(p));
        // Moves the touch along one horizontal line so that successive tests hit different places.
        // From 600 it climbs by 37 to 1229, the first value above 1200, and then restarts at 10.
        p.x = p.x > 1200 ? 10 : p.x + 37;
    }
}
BENCHMARK(BM_HitTestCanvas)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_BuildDrawList(benchmark::State& state) {
    Engine engine;
    buildCanvas(int(state.range(0)));
    // One list serves all iterations, so any capacity it keeps carries over from build to build,
    // as with a list reused between frames.
    UIDrawList list;
    for (auto _ : state) {
        UIBatcher::build(list);
        benchmark::DoNotOptimize(list.indices.data());
    }
    // Taken from the last build; the canvas does not change during the loop.
    state.counters["commands"] = double(list.commands.size());
}
BENCHMARK(BM_BuildDrawList)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_TextLayout(benchmark::State& state) {
    Engine engine;
    RectTransform* rt = RectTransform::Create("Text_Help");
    rt->sizeDelta = {400, 200};
    Text* t = rt->gameObject()->AddComponent<Text>();
    t->text = "Be alert! \n More unending hordes of zombies ahead";
    t->fontSize = 28;
    // Argument 0 lays the text out at the fixed size of 28, and 1 turns best fit on, so the two
    // results show what the size search adds.
    t->resizeTextForBestFit = state.range(0) != 0;
    for (auto _ : state) benchmark::DoNotOptimize(t->layout());
}
BENCHMARK(BM_TextLayout)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
