// Frame-loop costs: what an idle behaviour costs per frame, and what a timed
// call costs from scheduling to firing.
#include <benchmark/benchmark.h>

#include "engine/core/Core.h"

using namespace gw;

namespace {

// Update is empty, so the time measured is the engine's own cost of running the behaviour.
class Idle : public Behaviour {
    GW_COMPONENT(Idle, Behaviour)
public:
    void Update() override {}
};

// Operations ties the string "Tick" to the method. Invoke finds it by that string, so the two
// spellings must agree.
class Ticker : public Behaviour {
    GW_COMPONENT(Ticker, Behaviour)
public:
    void Tick() { ++ticks; }
    static void Operations(OperationList<Ticker>& ops) { ops("Tick", &Ticker::Tick); }
    int64_t ticks = 0;
};

void BM_FramePerIdleBehaviour(benchmark::State& state) {
    Engine engine;
    // Must be a multiple of 100: the division below rounds down, so 10050 would build 10000
    // behaviours while the counter still divides by 10050.
    const int count = int(state.range(0));
    // A hundred objects of a hundred behaviours each, like a busy level.
    for (int o = 0; o < count / 100; ++o) {
        GameObject* go = GameObject::Create("Obj");
        for (int b = 0; b < 100; ++b) go->AddComponent<Idle>();
    }
    engine.frame();
    for (auto _ : state) engine.frame();
    // Seconds per behaviour, with the fixed cost of a frame spread over them all.
    state.counters["ns_per_behaviour"] = benchmark::Counter(
        double(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FramePerIdleBehaviour)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_TimedCallScheduledAndFired(benchmark::State& state) {
    Engine engine;
    auto* t = GameObject::Create("Timer")->AddComponent<Ticker>();
    const int batch = 1000;
    for (auto _ : state) {
        // The zero delay lets the frame below fire the batch. With a longer one, calls would pile
        // up from one iteration to the next.
        for (int i = 0; i < batch; ++i) t->Invoke("Tick", 0.f);
        engine.frame();
    }
    benchmark::DoNotOptimize(t->ticks);
    // Counts calls, not iterations: each iteration schedules 1000.
    state.SetItemsProcessed(state.iterations() * batch);
    state.counters["ns_per_call"] = benchmark::Counter(double(state.iterations()) * batch,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TimedCallScheduledAndFired)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
