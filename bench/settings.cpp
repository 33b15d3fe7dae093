// Cost of one settings read or write on a real database file. The game writes
// progress from gameplay code, so a write has to stay well under a frame.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/Settings.h"

namespace {

// The counter is raised before every write, so no iteration stores the number the one before it
// stored.
void BM_SetInt(benchmark::State& state) {
    int value = 0;
    for (auto _ : state) gw::Settings::SetInt("TotalCoins", ++value);
}

void BM_SetString(benchmark::State& state) {
    std::string flags = "10000000000000000000";
    int i = 0;
    for (auto _ : state) {
        // The index starts at 1 and wraps through 0 at the twentieth pass. One character flips
        // each time, so the string keeps its length of 20 but always differs from the last one
        // written.
        flags[++i % flags.size()] ^= 1;  // '0' <-> '1'
        gw::Settings::SetString("UnlockedGuns", flags);
    }
}

// A win: the unlock and the reward in one commit.
void BM_BatchOfTwo(benchmark::State& state) {
    int value = 0;
    for (auto _ : state) {
        // The batch is destroyed at the end of each iteration, after both writes, so whatever its
        // destructor does is part of the measured time.
        gw::Settings::Batch win;
        // Cycles through 1 to 20: a value of 19 gives 20, and 20 gives 1. The increment happens
        // here, so the next line must stay below it to write the same win's number.
        gw::Settings::SetInt("Unlockedlevels", ++value % 20 + 1);
        gw::Settings::SetInt("TotalCoins", value);
    }
}

void BM_GetInt(benchmark::State& state) {
    // Stored before timing starts, so the read has a real entry to find; 7 differs from the
    // default of 1 passed below.
    gw::Settings::SetInt("SelectedLevel", 7);
    for (auto _ : state) benchmark::DoNotOptimize(gw::Settings::GetInt("SelectedLevel", 1));
}

void BM_GetString(benchmark::State& state) {
    gw::Settings::SetString("UnlockedChars", "10110000000000");
    for (auto _ : state) benchmark::DoNotOptimize(gw::Settings::GetString("UnlockedChars", "10000000000000"));
}

BENCHMARK(BM_SetInt)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SetString)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BatchOfTwo)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_GetInt)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_GetString)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    // mkdtemp overwrites the six X characters in place, which is why the path is a mutable string
    // and is only copied to dir afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "gravewake-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    const std::filesystem::path dir = pattern;
    gw::Log::setConsoleLevel(gw::LogLevel::Warning);
    if (!gw::Settings::open(dir)) return 1;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // Closed before the folder that holds its data is deleted. The error_code overload keeps a
    // failed removal from throwing.
    gw::Settings::close();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return 0;
}
