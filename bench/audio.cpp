// Mixer cost: sixteen sources playing at once, resampled from the library's
// rates, mixed into one device-sized buffer.
#include <benchmark/benchmark.h>

#include <vector>

#include "content/sound/SoundLibrary.h"
#include "engine/audio/AudioMixer.h"

using namespace gw;

namespace {

void BM_MixSixteenSources(benchmark::State& state) {
    auto& mixer = AudioMixer::shared();
    mixer.stopAll();
    const char* names[] = {"gameplay_theme", "ambience_ship", "gunshot_rifle", "zombie_groan_1", "explosion", "reload", "shell_drop",
                           "zombie_groan_3"};
    int owner = 0;
    for (int i = 0; i < 16; ++i) {
        auto clip = content::SoundLibrary::get(names[i % 8]);
        // Every voice loops, so the count stays at sixteen throughout.
        mixer.start(clip, {0.5f, 0.95f + 0.01f * float(i), true}, &owner);
    }
    std::vector<float> buffer(2 * 1024);
    for (auto _ : state) {
        mixer.mix(buffer.data(), 1024);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.counters["voices"] = mixer.activeVoices();
    state.counters["buffer_ms"] = 1024.0 * 1000 / AudioMixer::kSampleRate;
    mixer.stopAll();
}
BENCHMARK(BM_MixSixteenSources)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
