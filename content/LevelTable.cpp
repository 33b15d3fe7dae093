#include "content/LevelTable.h"

#include <toml++/toml.h>

#include <fmt/format.h>
#include <glm/vector_relational.hpp>

#include "content/DataReader.h"
#include "content/kit/CharacterLooks.h"
#include "content/kit/GunLooks.h"
#include "engine/core/Log.h"
#include "game/core/StaticVariables.h"

namespace gw::content {
namespace {

// Positions are metres in an arena spanning -20..20 on every axis.
constexpr float kArena = 20;

// A time level's spawner fires 0.2 s in and then at worst every 5 s; the
// target must be reachable at that pace.
int worstCaseSpawns(float countdown) { return countdown < 0.2f ? 0 : 1 + int((countdown - 0.2f) / 5.f); }

// A level without a look table keeps the defaults of LevelLookRow. Keys whose absence has a
// meaning of its own are tested with contains() first, so fogSet stays false and cover stays -1
// unless the file names them.
void readLook(const toml::table& t, DataReader& r, const std::string& where, LevelLookRow& look) {
    const toml::table* l = r.table(t, "look", where);
    if (!l) return;  // the environment's own night
    const std::string at = where + " look";
    look.light = r.oneOf(*l, "light", {"night", "moonlit", "dusk", "dawn", "storm"}, at).value_or("night");
    if (l->contains("fog")) {
        look.fog = r.vec3(*l, "fog", {0, 0, 0}, 0, 1, at);
        // Black fog written in the file and no fog key at all both leave fog at zero; this flag is
        // what tells them apart.
        look.fogSet = true;
    }
    if (l->contains("fog_density")) look.fogDensity = r.number(*l, "fog_density", 0.5f, 0, 1, at);
    // The -1 lies outside the permitted 0..20, so asking for 0 pieces of cover stays different
    // from leaving the key out.
    if (l->contains("cover")) look.cover = r.integer(*l, "cover", -1, 0, 20, at);
    if (l->contains("place"))
        look.place = r.oneOf(*l, "place", {"library", "gymnasium", "science wing", "bridge", "engine room", "lower decks",
                                           "freight yard", "carriages"},
                             at)
                         .value_or("");
    look.rain = r.boolean(*l, "rain", false, at);
}

// Reads one [[level]] entry, recording faults in r and reading on. The fields shared by both kinds
// come first; a time level then takes its countdown and spawn areas and returns, while a target
// level goes on to its waves. The zombies must be filled in already.
void readLevel(const toml::table& t, DataReader& r, const std::vector<ZombieRow>& zombies, LevelRow& l) {
    l.number = r.integer(t, "number", 0, 1, LevelTable::kLevels, "level");
    const std::string where = fmt::format("level {}", l.number);
    l.scene = r.text(t, "scene", "", where);
    // The number alone decides the scene, so the file's scene is only a cross-check. A row whose
    // number is 0 skips it, which keeps SceneForLevel to numbers from 1 up. With no scene key to
    // point at, the error is placed at the level's entry.
    if (l.number >= 1 && l.scene != StaticVariables::SceneForLevel(l.number))
        r.error(t.get("scene") ? t.get("scene") : &t, where, fmt::format("is played in \"{}\", not \"{}\"", StaticVariables::SceneForLevel(l.number), l.scene));
    // Only "target" makes a wave level; when oneOf yields nothing the level is read as a time
    // level.
    l.timeBased = r.oneOf(t, "type", {"time", "target"}, where).value_or("time") == "time";
    l.objective = r.text(t, "objective", "", where);
    l.reward = r.integer(t, "reward", 0, 0, 1000000, where);
    l.target = r.integer(t, "target", 0, 0, 10000, where);
    readLook(t, r, where, l.look);
    if (const toml::table* start = r.table(t, "start", where)) {
        l.startPosition = r.vec3(*start, "position", {0, 0, 0}, -kArena, kArena, where + " start");
        l.startYaw = r.number(*start, "yaw", 0, -360, 360, where + " start");
    } else {
        r.errorAtTable(t, where, "'start' is missing");
    }
    auto knownTemplate = [&](const std::string& name) {
        for (const auto& z : zombies)
            if (z.name == name) return true;
        return false;
    };
    if (l.timeBased) {
        l.countdown = r.number(t, "countdown", 60, 1, 3600, where);
        const toml::array* areas = r.array(t, "spawn_areas", where);
        if (!areas || areas->empty()) r.errorAtTable(t, where, "a time level needs 'spawn_areas'");
        else
            for (const toml::node& n : *areas)
                if (const toml::table* a = n.as_table())
                    l.spawnAreas.push_back({r.vec3(*a, "center", {0, 0, 0}, -kArena, kArena, where + " spawn area"),
                                            r.vec3(*a, "size", {1, 1, 1}, 0, 2 * kArena, where + " spawn area")});
        // A countdown of 60 allows 1 + int(59.8 / 5) = 12 spawns, so a target of 12 passes and 13
        // is an error.
        if (l.target > worstCaseSpawns(l.countdown))
            r.error(t.get("target"), where, fmt::format("target {} cannot be reached in {} s (at most {} spawns)", l.target,
                                                 l.countdown, worstCaseSpawns(l.countdown)));
        if (r.get(t, "wave", where)) r.errorAtTable(t, where, "a time level has no waves");
        // The clock alone does not win it: the player is told how many must fall.
        if (l.target > 0) l.objective += fmt::format(" Kill {} zombies before the time runs out.", l.target);
        // Returning here leaves waves empty and keeps the two-wave check at the end for target
        // levels alone.
        return;
    }
    const toml::array* waves = r.array(t, "wave", where);
    if (!waves || waves->empty()) {
        r.errorAtTable(t, where, "a target level needs at least one [[level.wave]]");
        return;
    }
    for (const toml::node& wn : *waves) {
        const toml::table* w = wn.as_table();
        if (!w) continue;
        WaveRow wave;
        // The size is taken before this wave is added, so an unnamed first wave becomes Wave1 and
        // an unnamed third one Wave3. The name is read before the spawners because their error
        // messages quote it.
        wave.name = r.text(*w, "name", fmt::format("Wave{}", l.waves.size() + 1), where);
        const toml::array* spawners = r.array(*w, "spawners", where + " " + wave.name);
        if (!spawners || spawners->empty()) r.errorAtTable(*w, where + " " + wave.name, "a wave needs 'spawners'");
        else
            for (const toml::node& sn : *spawners) {
                const toml::table* s = sn.as_table();
                if (!s) continue;
                SpawnerRow row;
                const std::string swhere = where + " " + wave.name;
                row.templateName = r.text(*s, "template", "Walker", swhere);
                // The spawner is added even when its template is unknown; the recorded error
                // already keeps load() from handing the table out.
                if (!knownTemplate(row.templateName))
                    r.errorAtTable(*s, swhere, fmt::format("no zombie template named \"{}\"", row.templateName));
                row.position = r.vec3(*s, "position", {0, 0, 0}, -kArena, kArena, swhere);
                row.delay = r.number(*s, "delay", 0, 0, 600, swhere);
                row.special = r.boolean(*s, "special", false, swhere);
                wave.spawners.push_back(row);
            }
        l.waves.push_back(std::move(wave));
    }
    // The help pop-ups of levels 1 and 3 speak of hordes still to come.
    if ((l.number == 1 || l.number == 3) && l.waves.size() < 2)
        r.errorAtTable(t, where, "needs at least two waves for its help pop-up");
}

}  // namespace

// Returns true and replaces out only when all four files are read without a fault; otherwise out
// stays as it was. A file that fails to parse does not stop the later ones from being read, so one
// call can report faults from all four.
bool LevelTable::load(const std::filesystem::path& levelsFile, const std::filesystem::path& zombiesFile,
                      const std::filesystem::path& gunsFile, const std::filesystem::path& charactersFile, LevelTable& out,
                      std::vector<std::string>& errors) {
    // The caller's list may already hold errors, so success means that it did not grow: 3 entries
    // before and 3 after is a success, 4 after is a failure.
    const size_t before = errors.size();
    LevelTable table;
    // Must come before the levels: readLevel looks up templates in table.zombies, and with that
    // list empty each spawner's template would be reported as unknown.
    if (auto root = parseTable(zombiesFile, errors)) {
        DataReader r(zombiesFile.filename().string(), errors);
        readZombieTable(*root, r, table.zombies);
        r.reportUnknownKeys(*root);
    }
    if (auto root = parseTable(levelsFile, errors)) {
        DataReader r(levelsFile.filename().string(), errors);
        const toml::array* list = r.array(*root, "level", "levels");
        if (!list) {
            r.errorAtTable(*root, "levels", "no [[level]] entries");
        } else {
            // One slot per level number, so the file may list levels in any order: level 7 lands
            // in slot 6, where level() looks for it. The seen flags tell filled slots from the
            // blank rows made here.
            table.levels.resize(kLevels);
            std::vector<bool> seen(kLevels, false);
            for (const toml::node& n : *list) {
                const toml::table* t = n.as_table();
                if (!t) continue;
                LevelRow row;
                readLevel(*t, r, table.zombies, row);
                // A number outside 1..kLevels has no slot; without this test, 0 would index far
                // past the end of both vectors.
                if (row.number < 1 || row.number > kLevels) continue;
                // The later row overwrites the earlier one, but with this error recorded neither
                // reaches the caller.
                if (seen[size_t(row.number - 1)]) r.errorAtTable(*t, fmt::format("level {}", row.number), "is listed twice");
                seen[size_t(row.number - 1)] = true;
                table.levels[size_t(row.number - 1)] = std::move(row);
            }
            for (int i = 0; i < kLevels; ++i)
                if (!seen[size_t(i)]) r.errorAtTable(*root, fmt::format("level {}", i + 1), "is missing");
        }
        r.reportUnknownKeys(*root);
    }
    if (auto root = parseTable(gunsFile, errors)) {
        DataReader r(gunsFile.filename().string(), errors);
        readGunTable(*root, r, table.guns);
        r.reportUnknownKeys(*root);
    }
    if (auto root = parseTable(charactersFile, errors)) {
        DataReader r(charactersFile.filename().string(), errors);
        readCharacterTable(*root, r, table.characters);
        r.reportUnknownKeys(*root);
    }
    if (errors.size() != before) return false;
    out = std::move(table);
    return true;
}

// Builds a complete table without reading a file. It keeps the shape the lookups rely on: kLevels
// levels in number order, then one gun and one character for each look, with ids one above their
// index.
LevelTable LevelTable::fallback() {
    LevelTable t;
    // These values are matched to ZombieRow by position, so reordering its fields means changing
    // this line too.
    t.zombies.push_back({"Walker", true, false, 100, 1.2f, 3.2f, 2});
    for (int n = 1; n <= kLevels; ++n) {
        LevelRow l;
        l.number = n;
        l.scene = StaticVariables::SceneForLevel(n);
        l.timeBased = true;
        l.countdown = 60;
        l.target = 0;  // always winnable while the real table is broken
        l.objective = "Survive.";
        // The player starts 28 m from the centre of the spawn area, at z -16 against z 12.
        l.startPosition = {0, 0, -16};
        l.spawnAreas.push_back({{0, 0, 12}, {8, 1, 8}});
        t.levels.push_back(l);
    }
    for (int i = 0; i < GunLooks::count(); ++i) {
        GunRow g;
        g.id = i + 1;
        g.name = GunLooks::at(i).name;
        g.sniper = GunLooks::at(i).isSniper();
        g.zoomFov = g.sniper ? 25 : 45;
        t.guns.push_back(g);
    }
    // Stand-ins cost nothing, as the stand-in guns do: no price to trust while the table is broken.
    for (int i = 0; i < CharacterLooks::count(); ++i) t.characters.push_back({i + 1, CharacterLooks::at(i).name, 0, 0});
    return t;
}

namespace {
using Shared = SharedTable<LevelTable>;
// A function-local static is built on the first call, so callers do not depend on the order in
// which globals are initialised.
Shared& shared() {
    static Shared s;
    return s;
}
}  // namespace

bool LevelTable::loadShared(std::vector<std::string>& errors) {
    return shared().loadOnce(
        [](LevelTable& t, std::vector<std::string>& f) {
            return load(dataPath("levels.toml"), dataPath("zombies.toml"), dataPath("guns.toml"),
                        dataPath("characters.toml"), t, f);
        },
        [] { return fallback(); }, errors);
}

// Testing the flag first means that a start-up check which has already called loadShared() causes
// no second load here. The reference is to the shared table itself, not a copy.
const LevelTable& LevelTable::get() {
    if (!shared().loaded) loadSharedLogged(loadShared, "The level tables have faults; playing safe stand-in levels");
    return shared().table;
}

// Needs at least one level, since an out-of-range number falls back to front(). Tables from
// fallback() or a successful load() hold kLevels of them.
const LevelRow& LevelTable::level(int number) const {
    if (number < 1 || number > int(levels.size())) return levels.front();
    return levels[size_t(number - 1)];
}

// Names must match exactly, and the first of two equal names wins. Callers must handle nullptr,
// and the pointer is good only while the zombies vector is unchanged.
const ZombieRow* LevelTable::zombie(const std::string& name) const {
    for (const auto& z : zombies)
        if (z.name == name) return &z;
    return nullptr;
}

namespace {
// A row by 0-based index; out of range is logged and gives the first (or a
// default row when the table is empty).
template <class Row>
const Row& rowAt(const std::vector<Row>& rows, int index, const char* what) {
    // Static, one for each Row type, so the reference returned for an empty table stays valid
    // after the call.
    static const Row none;
    if (index >= 0 && index < int(rows.size())) return rows[size_t(index)];
    Log::errorf("no {} {} in the {} table; using the first", what, index, what);
    return rows.empty() ? none : rows.front();
}
}  // namespace

const GunRow& LevelTable::gun(int index) const { return rowAt(guns, index, "gun"); }

const CharacterRow& LevelTable::character(int index) const { return rowAt(characters, index, "character"); }

// A wave level with waves of 3 and 4 spawners and a target of 2 takes 3 + 4 + 2 = 9 kills.
int LevelRow::kills() const {
    if (timeBased) return target;
    int spawners = 0;
    for (const auto& w : waves) spawners += int(w.spawners.size());
    return spawners + target;
}

// Entry 0 belongs to level 1. Fractions of a second are dropped, so a countdown of 90.5 is listed
// as 90.
std::vector<int> LevelTable::AllLevelTimervalues() const {
    std::vector<int> out;
    for (const auto& l : levels) out.push_back(l.timeBased && l.countdown > 0 ? int(l.countdown) : 60);
    return out;
}

}  // namespace gw::content
