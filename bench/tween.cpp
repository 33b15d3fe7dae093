// Tween costs: a frame of a thousand running tweens, the load of a busy menu
// with every element sliding, fading and pulsing at once.
#include <benchmark/benchmark.h>

#include "engine/core/Core.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

using namespace gw;

namespace {

// Receives the per-frame value in the callback variant. The tween finds the method by text, so the
// name registered in Operations and the "onupdate" string in BM_TweenFrame have to change
// together.
class Fader : public Behaviour {
    GW_COMPONENT(Fader, Behaviour)
public:
    void SpriteFade(float v) { alpha = v; }
    static void Operations(OperationList<Fader>& ops) { ops("SpriteFade", &Fader::SpriteFade); }
    float alpha = 0;
};

// The first argument is the number of objects, one tween on each; the second picks the kind, 0 for
// a scale tween with bounce easing and 1 for a value tween that calls back into a Fader. Creation
// stays outside the timed loop.
void BM_TweenFrame(benchmark::State& state) {
    Engine engine;
    TweenSystem* tweens = engine.addSystem<TweenSystem>();
    const int count = int(state.range(0));
    const bool withCallbacks = state.range(1) != 0;
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("Element");
        if (withCallbacks) {
            go->AddComponent<Fader>();
            // With pingpong the tween reverses instead of finishing, so the load stays constant
            // however many iterations run. At 1/60 s a step, one 2-second leg takes 120
            // iterations.
            Tween::ValueTo(go, Tween::Hash("from", 0, "to", 1, "time", 2, "looptype", "pingpong", "onupdate", "SpriteFade"));
        } else {
            Tween::ScaleTo(go, Tween::Hash("scale", glm::vec3(1.1f), "time", 2, "looptype", "pingpong", "easetype", "easeOutBounce"));
        }
    }
    for (auto _ : state) tweens->updateTweens(1.f / 60.f);
    // Read after the loop, so the report shows how many tweens were still running at the end.
    state.counters["tweens"] = double(tweens->activeCount());
}
BENCHMARK(BM_TweenFrame)->Args({1000, 0})->Args({1000, 1})->Unit(benchmark::kMicrosecond);

void BM_TweenStartAndStop(benchmark::State& state) {
    Engine engine;
    engine.addSystem<TweenSystem>();
    GameObject* go = GameObject::Create("Button");
    for (auto _ : state) {
        Tween::PunchScale(go, Tween::Hash("x", -0.2f, "y", -0.2f, "time", 0.5f, "IgnoreTimeScale", true));
        // Stopping inside the loop ends each punch before the next begins, so the object does not
        // gather tweens as iterations add up; the figure covers both calls together.
        Tween::Stop(go);
    }
}
BENCHMARK(BM_TweenStartAndStop)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
