#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "content/CharacterTable.h"
#include "content/GunTable.h"
#include "content/ZombieTable.h"

namespace gw::content {

struct SpawnerRow {
    std::string templateName;
    glm::vec3 position{0};
    float delay = 0;
    bool special = false;
};

struct WaveRow {
    std::string name;
    std::vector<SpawnerRow> spawners;
};

struct SpawnAreaRow {
    glm::vec3 center{0};
    glm::vec3 size{1};
};

// How a level looks, tuned per row: the light of its hour, its fog, the
// place its objective names and its weather.
struct LevelLookRow {
    std::string light = "night";  // night, moonlit, dusk, dawn or storm
    bool fogSet = false;          // false keeps the environment's fog colour
    glm::vec3 fog{0};
    float fogDensity = 0.5f;      // 0 thin .. 1 thick
    std::string place;            // a named place its props show; empty for none
    bool rain = false;
    int cover = -1;               // pieces of cover laid out; -1 for more as the levels go on
};

struct LevelRow {
    int number = 0;
    std::string scene;
    bool timeBased = false;
    float countdown = 0;  // seconds, time levels
    int target = 0;       // kills needed (time) or extra to the spawners (target)
    int reward = 0;       // base coins of a first win
    std::string objective;
    glm::vec3 startPosition{0};
    float startYaw = 0;   // degrees about the vertical axis
    std::vector<SpawnAreaRow> spawnAreas;
    std::vector<WaveRow> waves;
    LevelLookRow look;

    // Zombies a win takes: a time level's target; every spawner of a wave
    // level and the extra target on top.
    int kills() const;
};

// The designer's level, zombie, gun and character tables
// (content/data/levels.toml, zombies.toml, guns.toml and characters.toml), checked as a whole: every fault is reported
// with file and line, and a table with faults is not used.
class LevelTable {
public:
    static constexpr int kLevels = 20;

    static bool load(const std::filesystem::path& levelsFile, const std::filesystem::path& zombiesFile,
                     const std::filesystem::path& gunsFile, const std::filesystem::path& charactersFile, LevelTable& out,
                     std::vector<std::string>& errors);
    // The game's tables, read once from the data folder. With faults the
    // game plays safe stand-in levels (never crashes); get() logs them.
    static const LevelTable& get();
    // Reads the game's tables now, handing back their faults; the start-up
    // check uses it so the files are read once per run.
    static bool loadShared(std::vector<std::string>& errors);

    const LevelRow& level(int number) const;  // 1..20; out of range gives level 1
    const ZombieRow* zombie(const std::string& name) const;
    // By 0-based index, as the gun models are numbered; out of range is
    // logged and gives the first gun.
    const GunRow& gun(int index) const;
    // By 0-based index, as the character looks are numbered; out of range
    // is logged and gives the first character.
    const CharacterRow& character(int index) const;
    // Countdown of every level in order; target levels, which have none,
    // count as a minute, since a revive restores health only while the
    // display's timer value is above 0.
    std::vector<int> AllLevelTimervalues() const;

    std::vector<LevelRow> levels;
    std::vector<ZombieRow> zombies;
    std::vector<GunRow> guns;
    std::vector<CharacterRow> characters;

    static LevelTable fallback();
};

}  // namespace gw::content
