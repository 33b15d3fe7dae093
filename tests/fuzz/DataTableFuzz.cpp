// libFuzzer target for the data tables: the first byte picks the table, the
// rest is its file, read as the start-up check reads it (the level family
// beside the shipped copies of the other files, or plain levels). Every fault names a
// file; a table that loads holds only finite numbers within its ranges.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/AdTable.h"
#include "content/DataReader.h"
#include "content/LevelTable.h"
#include "content/PromoTable.h"
#include "content/ServicesTable.h"
#include "engine/core/Log.h"
#include "game/core/StaticVariables.h"

namespace {

namespace fs = std::filesystem;
using namespace gw::content;

constexpr const char* kTables[] = {"levels.toml", "zombies.toml", "guns.toml", "characters.toml",
                                   "promo.toml",  "services.toml", "ads.toml"};

fs::path folder() {
    static const fs::path dir = [] {
        std::string pattern = (fs::temp_directory_path() / "gw-table-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return fs::path(pattern);
    }();
    return dir;
}

// Twenty plain levels, for the inputs that stand in for another file of the
// family: the shipped levels cost far more to read than the file fuzzed.
fs::path plainLevels() {
    static const fs::path file = [] {
        const fs::path f = folder() / "plain" / "levels.toml";
        fs::create_directories(f.parent_path());
        std::ofstream out(f);
        for (int n = 1; n <= LevelTable::kLevels; ++n)
            out << "[[level]]\nnumber = " << n << "\nscene = \"" << StaticVariables::SceneForLevel(n)
                << "\"\ntype = \"time\"\nobjective = \"x\"\nreward = 1\ntarget = 0\ncountdown = 60\n"
                   "start = { position = [0, 0, 0], yaw = 0 }\nspawn_areas = [{ center = [0, 0, 0], size = [1, 1, 1] }]\n";
        return f;
    }();
    return file;
}

bool finite(float v) { return std::isfinite(v); }
bool within(glm::vec3 v, float lo, float hi) { return v.x >= lo && v.x <= hi && v.y >= lo && v.y <= hi && v.z >= lo && v.z <= hi; }

void check(bool holds) {
    if (!holds) __builtin_trap();
}

void checkLevels(const LevelTable& t) {
    check(t.levels.size() == size_t(LevelTable::kLevels));
    for (const LevelRow& l : t.levels) {
        check(within(l.startPosition, -20, 20) && finite(l.startYaw) && finite(l.countdown));
        for (const SpawnAreaRow& a : l.spawnAreas) check(within(a.center, -20, 20) && within(a.size, 0, 40));
        for (const WaveRow& w : l.waves)
            for (const SpawnerRow& s : w.spawners) check(within(s.position, -20, 20) && finite(s.delay));
    }
    for (const ZombieRow& z : t.zombies) check(finite(z.health) && finite(z.walkSpeed) && finite(z.runSpeed) && finite(z.attackDistance));
    for (const GunRow& g : t.guns) check(finite(g.sendRate) && g.sendRate > 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (gw::Log::setConsoleLevel(gw::LogLevel::Off), true);
    (void)quiet;
    if (size == 0) return 0;
    const std::string name = kTables[data[0] % std::size(kTables)];
    const fs::path file = folder() / name;
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data + 1), std::streamsize(size - 1));
    std::vector<std::string> errors;
    bool loaded = false;
    if (name == "promo.toml") {
        PromoTable t;
        loaded = PromoTable::load(file, t, errors);
        if (loaded) check(finite(t.menuAdDelay) && t.record.M_Ad_ButtonAction.size() == 9 && t.record.M_Ad_BannerAtPage.size() == 10);
    } else if (name == "services.toml") {
        ServicesTable t;
        loaded = ServicesTable::load(file, t, errors);
        if (loaded) check(t.config.remoteConfigUrl.starts_with("https://"));
    } else if (name == "ads.toml") {
        AdTable t;
        loaded = AdTable::load(file, t, errors);
        if (loaded) {
            for (const AdUnitEntry& e : t.units) check(e.unit.fill >= 0 && e.unit.fill <= 1 && finite(e.unit.latency));
            for (const auto& g : t.games) check(g.top.r >= 0 && g.top.r <= 1 && g.bottom.b >= 0 && g.bottom.b <= 1);
        }
    } else {
        auto pick = [&](const char* shipped) { return name == shipped ? file : dataPath(shipped); };
        const fs::path levels = name == "levels.toml" ? file : plainLevels();
        LevelTable t;
        loaded = LevelTable::load(levels, pick("zombies.toml"), pick("guns.toml"), pick("characters.toml"), t, errors);
        if (loaded) checkLevels(t);
    }
    // Whole exactly when faultless, and each fault names a file (a bad zombie
    // table shows in the levels that name its templates too).
    check(loaded == errors.empty());
    for (const std::string& e : errors) check(std::any_of(std::begin(kTables), std::end(kTables), [&](const char* t) { return e.starts_with(t); }));
    return 0;
}
