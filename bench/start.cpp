// What a launch of the real game costs, under xvfb-run -a -s "-screen 0 1280x720x24":
// the cold start to the first frame on screen (as the game logs it, from the
// process's start; the start-up scene's fixed wait comes after it), and the
// peak resident memory of a run that plays a level of each environment for a
// few seconds once the menu is up (bench/scenarios/play_*.scn), with the
// level's load time ("Loaded scene ... in N ms").
// Each figure is the median of several launches, each on a fresh data folder.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Launch {
    bool ok = false;
    std::string output;
    double peakMiB = 0;
};

// Runs the game with `args` on a fresh data folder, its output read whole.
Launch launch(std::vector<std::string> args) {
    Launch out;
    char pattern[] = "/tmp/bench_start.XXXXXX";
    const char* dataDir = mkdtemp(pattern);
    if (!dataDir) return out;
    // GW_GAME names another build of the game, to compare one with another.
    const char* game = std::getenv("GW_GAME") ? std::getenv("GW_GAME") : GW_GAME_EXE;
    args.insert(args.begin(), {game, "--data-dir", dataDir, "--consent-geography", "not_EEA", "--seed", "1"});
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return out;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned == 0) {
        char buf[4096];
        for (ssize_t n; (n = read(pipeFds[0], buf, sizeof buf)) > 0;) out.output.append(buf, size_t(n));
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) == pid) {
            out.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            out.peakMiB = double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
        }
    }
    close(pipeFds[0]);
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    return out;
}

std::optional<double> number(const std::string& text, const std::regex& pattern) {
    std::smatch m;
    if (!std::regex_search(text, m, pattern)) return std::nullopt;
    return std::stod(m[1].str());
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void fail(benchmark::State& state, const char* what, const Launch& run) {
    std::fprintf(stderr, "%s; the game said:\n%s\n", what, run.output.c_str());
    state.SkipWithError(what);
}

// Launches that show the start-up scene's first frame and quit.
void BM_ColdStartToFirstFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) return state.SkipWithError("no display: run under xvfb-run");
    const std::regex firstFrame("First frame after ([0-9]+) ms");
    std::vector<double> ms;
    for (auto _ : state) {
        const Launch run = launch({"--frames", "2"});
        const auto value = number(run.output, firstFrame);
        if (!run.ok || !value) return fail(state, "the game did not show a frame", run);
        ms.push_back(*value);
    }
    state.counters["first_frame_ms"] = median(ms);
    state.counters["slowest_ms"] = *std::max_element(ms.begin(), ms.end());
}
BENCHMARK(BM_ColdStartToFirstFrame)->Iterations(9)->Unit(benchmark::kMillisecond);

// A fresh launch straight into a level of one environment, played for a few seconds.
void BM_PeakMemoryInLevel(benchmark::State& state, const char* environment, const char* scene) {
    if (!std::getenv("DISPLAY")) return state.SkipWithError("no display: run under xvfb-run");
    const std::string script = std::string(GW_BENCH_DIR) + "/scenarios/play_" + environment + ".scn";
    const std::regex loaded("Loaded scene \"" + std::string(scene) + "\" in ([0-9.]+) ms");
    std::vector<double> peaks, loads;
    for (auto _ : state) {
        const Launch run = launch({"--script", script});
        const auto load = number(run.output, loaded);
        if (!run.ok || !load) return fail(state, "the level's run failed", run);
        peaks.push_back(run.peakMiB);
        loads.push_back(*load);
    }
    state.counters["peak_rss_MiB"] = median(peaks);
    state.counters["highest_MiB"] = *std::max_element(peaks.begin(), peaks.end());
    state.counters["level_load_ms"] = median(loads);
}
BENCHMARK_CAPTURE(BM_PeakMemoryInLevel, school, "school", "Haunted School")->Iterations(3)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_PeakMemoryInLevel, ship, "ship", "Haunted Ship")->Iterations(3)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_PeakMemoryInLevel, station, "station", "Haunted Train Station")->Iterations(3)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
