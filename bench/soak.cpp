// An hour of play in a few minutes, headless, on a phone's ad flow: levels
// of the three places in a loop, won through their waves, the double reward
// and NEXT's interstitial watched, the settings page opened and closed, and
// back to the menu. At every menu visit it notes resident memory, the scene
// objects alive and the open file handles; at the end it reports how much
// they grew after the first ten minutes and every warning or error logged
// (the downloads that find no server are counted apart).
//   bench_soak [SIMULATED_SECONDS]   (default 3600)
#include <dirent.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/Systems.h"
#include "app/scenario/ScenarioRunner.h"
#include "content/AdTable.h"
#include "content/Content.h"
#include "content/LevelTable.h"
#include "content/ContentCache.h"
#include "content/ServicesTable.h"
#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/device/Screen.h"
#include "engine/storage/Settings.h"
#include "game/core/GameManager.h"

using namespace gw;

namespace {

double residentMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

int openHandles() {
    int n = 0;
    if (DIR* d = opendir("/proc/self/fd")) {
        while (readdir(d)) ++n;
        closedir(d);
    }
    return n - 2;  // . and ..
}

int liveObjects(Engine& engine) {
    int n = 0;
    engine.forEachObject([&](GameObject&) { ++n; }, true);
    return n;
}

GameManager::e_GameState state() {
    const GameManager* gm = GameManager::_instance.get();
    return gm ? gm->m_GameState : GameManager::e_GameState::None;
}
bool showing(const char* name) {
    const GameObject* go = GameObject::Find(name);
    return go && go->activeInHierarchy();
}
bool won() { return state() == GameManager::e_GameState::LC; }
bool decided() { return won() || state() == GameManager::e_GameState::LF; }

struct Visit {
    double minutes, rssMiB;
    int objects, handles;
};

// One round: the settings page opened and closed, then a level of the
// place `place` played through its waves.
std::string round(int place) {
    static const char* scenes[] = {"Haunted School", "Haunted Ship", "Haunted Train Station"};
    static const int levels[] = {1, 2, 3};
    return fmt::format(R"(tap MainPage/Btn_Settings
wait 1
tap Btn_SetBack
wait 1
pref set SelectedLevel {1}
load "{0}"
wait 6.5
)",
                       scenes[place], levels[place]);
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 3600;
    if (!(seconds > 0)) {
        std::fprintf(stderr, "bench_soak: give the simulated seconds, e.g. bench_soak 3600\n");
        return 2;
    }
    const std::string dir = fmt::format("/tmp/gravewake-soak-{}", getpid());
    Settings::open(dir);
    Log::setConsoleLevel(LogLevel::Error);
    Log::setCapture(true);
    content::ContentCache cache;
    std::vector<std::string> faults;
    content::LevelTable::loadShared(faults);
    content::AdTable::loadShared(faults);
    content::ServicesTable::loadShared(faults);
    Device::setKind(DeviceKind::Phone);
    Screen::setSize(1280, 720);
    Engine engine;
    ServicesConfig services = content::ServicesTable::get().config;
    services.debugGeography = "not_EEA";
    installSystems(engine, true, {}, services, content::AdTable::get().network());
    content::registerAll();
    ScenarioRunner runner(engine);

    std::vector<Visit> visits;
    int wins = 0;
    std::vector<std::string> complaints, offline;
    auto collect = [&] {
        for (const auto& l : Log::captured())
            if (l.level >= LogLevel::Warning) (ScenarioRunner::isOfflineDownloadLine(l.text) ? offline : complaints).push_back(l.text);
        Log::clearCaptured();
    };
    if (runner.run("load \"Startup\"\nwait 4\nexpect scene \"0_Menu\"\n", "start") != 0) return 1;
    collect();
    for (int i = 0; Time::unscaledTime() < seconds; ++i) {
        visits.push_back({Time::unscaledTime() / 60, residentMiB(), liveObjects(engine), openHandles()});
        if (runner.run(round(i % 3), fmt::format("round {}", i)) != 0) {
            std::fprintf(stderr, "bench_soak: round %d did not go as planned\n", i);
            return 1;
        }
        // Each wave as it comes, until the level is won (or four minutes pass).
        for (int tries = 0; tries < 60 && !decided(); ++tries) {
            // The help pop-ups hold the next wave back until they are closed, as a player does.
            if (showing("_gTimeBombHelp")) runner.run("tap _gTimeBombHelp/Btn_Show_TimeBombHelp\n", "hint");
            if (showing("_gHelpPopup")) runner.run("tap Btn_Close_Help\n", "help");
            runner.run("cheat kill-zombies head\nwait 4\n", "waves");
        }
        // A win: its double reward watched to the end, then home past NEXT's
        // interstitial; anything else goes straight home.
        if (!won()) std::printf("round %d (%s): not won, state %d\n", i, i % 3 == 0 ? "school" : i % 3 == 1 ? "ship" : "station", int(state()));
        if (won()) {
            ++wins;
            runner.run("wait 4\ntap Btn_DoubleRew\nwait 15.5\nad close\nwait 2\ntap Btn_Gotohomenow\nwait 7\n", "rewards");
        }
        runner.run("load \"0_Menu\"\nwait 3\n", "menu");
        collect();
    }
    const Visit* base = nullptr;
    for (const Visit& v : visits)
        if (v.minutes >= 10) {
            base = &v;
            break;
        }
    std::printf("%-10s %10s %8s %8s\n", "minute", "RSS MiB", "objects", "handles");
    for (size_t i = 0; i < visits.size(); i += std::max<size_t>(1, visits.size() / 12))
        std::printf("%-10.1f %10.1f %8d %8d\n", visits[i].minutes, visits[i].rssMiB, visits[i].objects, visits[i].handles);
    const Visit& last = visits.back();
    std::printf("%-10.1f %10.1f %8d %8d\n", last.minutes, last.rssMiB, last.objects, last.handles);
    if (base)
        std::printf("after minute 10: RSS %+.1f MiB, objects %+d, handles %+d over %zu menu visits\n", last.rssMiB - base->rssMiB,
                    last.objects - base->objects, last.handles - base->handles, visits.size());
    std::printf("rounds %zu, levels won %d\n", visits.size(), wins);
    // What a leak would look like: memory that keeps climbing, objects or handles left behind.
    const bool grew = base && (last.rssMiB - base->rssMiB >= 5 || last.objects > base->objects || last.handles > base->handles);
    std::printf("warnings and errors: %zu (and %zu offline download lines)\n", complaints.size(), offline.size());
    for (size_t i = 0; i < complaints.size() && i < 20; ++i) std::printf("  %s\n", complaints[i].c_str());
    Settings::close();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return grew || !complaints.empty() ? 1 : 0;
}
