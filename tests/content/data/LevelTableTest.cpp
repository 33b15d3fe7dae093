#include <gtest/gtest.h>

#include <fstream>

#include "content/DataReader.h"
#include "content/LevelTable.h"
#include "content/kit/GunLooks.h"
#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

using namespace gw::content;

namespace {

TEST(LevelTable, shipped_tables_load_without_faults_and_keep_their_promises) {
    LevelTable t;
    std::vector<std::string> errors;
    ASSERT_TRUE(LevelTable::load(dataPath("levels.toml"), dataPath("zombies.toml"), dataPath("guns.toml"), t, errors))
        << (errors.empty() ? "" : errors.front());
    ASSERT_EQ(t.levels.size(), 20u);
    // Levels 1 and 3 are wave levels long enough for their help pop-ups.
    for (int n : {1, 3}) {
        EXPECT_FALSE(t.level(n).timeBased) << n;
        EXPECT_GE(t.level(n).waves.size(), 2u) << n;
    }
    int timeLevels = 0, previousSpawners = 0;
    for (const auto& l : t.levels) {
        EXPECT_FALSE(l.objective.empty()) << l.number;
        EXPECT_GT(l.reward, 0) << l.number;
        if (l.timeBased) {
            ++timeLevels;
            EXPECT_GT(l.target, 0) << l.number;
        } else {
            int spawners = 0;
            for (const auto& w : l.waves) spawners += int(w.spawners.size());
            EXPECT_GE(spawners, previousSpawners) << "difficulty falls at level " << l.number;
            previousSpawners = spawners;
        }
    }
    EXPECT_GT(timeLevels, 4);
    EXPECT_LT(timeLevels, 16);
    const std::vector<int> timers = t.AllLevelTimervalues();
    EXPECT_EQ(timers.size(), 20u);
    for (int v : timers) EXPECT_GT(v, 0);  // a revive restores health only then
    EXPECT_NE(t.zombie("Brute"), nullptr);
    EXPECT_TRUE(t.zombie("Batterer")->attacksOthers);
}

struct BadCase {
    const char* level;
    const char* message;
};

TEST(LevelTable, faults_name_file_line_and_what_is_wrong) {
    gw::test::TempDir dir;
    const auto zombies = dir.path() / "zombies.toml";
    std::ofstream(zombies) << "[[zombie]]\nname = \"Walker\"\nhealth = 100\nwalk_speed = 1\nrun_speed = 3\n"
                              "attack_distance = 2\nbehaviour = \"player\"\n";
    const BadCase cases[] = {
        {"number = 2\nscene = \"Haunted Ship\"\ntype = \"time\"\nobjective = \"x\"\nreward = 1\ntarget = 50\n"
         "countdown = 30\nstart = { position = [0, 0, 0], yaw = 0 }\nspawn_areas = [{ center = [0, 0, 0], size = [1, 1, 1] }]\n",
         "levels.toml:7: level 2: target 50 cannot be reached in 30 s (at most 6 spawns)"},
        {"number = 2\nscene = \"Haunted School\"\ntype = \"time\"\n", "levels.toml:3: level 2: is played in \"Haunted Ship\""},
        {"number = 2\nscene = \"Haunted Ship\"\ntype = \"sometimes\"\n",
         "level 2: 'type' is \"sometimes\"; expected one of time, target"},
        {"number = 4\nscene = \"Haunted School\"\ntype = \"target\"\nobjective = \"x\"\nreward = 1\ntarget = 0\n"
         "start = { position = [0, 0], yaw = 0 }\n[[level.wave]]\nspawners = [{ template = \"Ghoul\", position = [0, 0, 0], delay = 1 }]\n",
         "'position' must be three numbers [x, y, z]"},
        {"number = 4\nscene = \"Haunted School\"\ntype = \"target\"\nobjective = \"x\"\nreward = 1\ntarget = 0\n"
         "start = { position = [0, 0, 0], yaw = 0 }\n[[level.wave]]\nspawners = [{ template = \"Ghoul\", position = [0, 0, 0], delay = 1 }]\n",
         "no zombie template named \"Ghoul\""},
        {"number = 21\n", "level: 'number' is 21, outside 1..20"},
        {"number = 5\nreward = \"lots\"\n", "level 5: 'reward' must be a whole number"},
        {"number = 5\nscene = \"Haunted Ship\n", "levels.toml:"},  // a syntax error names the line too
    };
    for (const auto& c : cases) {
        const auto levels = dir.path() / "levels.toml";
        std::ofstream(levels) << "[[level]]\n" << c.level;
        LevelTable t;
        std::vector<std::string> errors;
        EXPECT_FALSE(LevelTable::load(levels, zombies, dataPath("guns.toml"), t, errors)) << c.level;
        bool found = false;
        for (const auto& e : errors) found |= e.find(c.message) != std::string::npos;
        EXPECT_TRUE(found) << "wanted: " << c.message << "\nfirst error: " << (errors.empty() ? "none" : errors.front());
        EXPECT_TRUE(t.levels.empty());  // a faulty table is never half used
    }
}

TEST(LevelTable, shipped_gun_table_equips_every_model_and_keeps_the_default_gun_fair) {
    LevelTable t;
    std::vector<std::string> errors;
    ASSERT_TRUE(LevelTable::load(dataPath("levels.toml"), dataPath("zombies.toml"), dataPath("guns.toml"), t, errors))
        << (errors.empty() ? "" : errors.front());
    ASSERT_EQ(t.guns.size(), size_t(GunLooks::count()));
    std::vector<bool> scopes(3, false);
    for (int i = 0; i < GunLooks::count(); ++i) {
        const GunRow& g = t.gun(i);
        EXPECT_EQ(g.id, i + 1);
        EXPECT_EQ(g.name, GunLooks::at(i).name);
        EXPECT_EQ(g.sniper, GunLooks::at(i).isSniper()) << g.name;
        // Through a scope the view narrows far more than down a red dot.
        if (g.sniper) {
            EXPECT_LE(g.zoomFov, 25) << g.name;
            EXPECT_GE(g.sendRate, 0.5f) << g.name;
            EXPECT_GE(g.damage, 100) << g.name << " should drop a zombie with one body shot";
            scopes[size_t(g.scope)] = true;
        } else {
            EXPECT_GE(g.zoomFov, 40) << g.name;
        }
        if (i > 0) EXPECT_TRUE(g.price > 0 || g.videos > 0) << g.name << " would be free";
    }
    EXPECT_EQ(scopes, std::vector<bool>(3, true)) << "every scope picture is used";
    // The starting gun takes three or four body shots for a zombie of 100 health.
    const int shots = (100 + t.gun(0).damage - 1) / t.gun(0).damage;
    EXPECT_GE(shots, 3);
    EXPECT_LE(shots, 4);
}

TEST(LevelTable, gun_faults_name_file_line_and_what_is_wrong) {
    gw::test::TempDir dir;
    const std::string valid = "id = 1\nname = \"Warden 9\"\nmagazine = 12\nsend_rate = 0.25\ndamage = 34\nsniper = false\n"
                              "zoom_fov = 45\nscope = 0\nprice = 0\nvideos = 0\naccuracy = 55\nreload_speed = 80\n";
    // The valid row of gun 1 with one line changed ("" drops it).
    auto with = [&](const std::string& key, const std::string& value) {
        std::string row = valid;
        const size_t at = row.find(key + " = ");
        row.replace(at, row.find('\n', at) - at + 1, value.empty() ? "" : key + " = " + value + "\n");
        return "[[gun]]\n" + row;
    };
    struct GunCase {
        std::string file;
        const char* message;
    };
    const GunCase cases[] = {
        {with("magazine", "0"), "guns.toml:4: gun 1: 'magazine' is 0, outside 1..1000"},
        {with("magazine", ""), "guns.toml:1: gun 1: 'magazine' is missing"},
        {with("send_rate", "0"), "gun 1: 'send_rate' is 0, outside 0.01..10"},
        {with("send_rate", "\"fast\""), "gun 1: 'send_rate' must be a number"},
        {with("damage", "-5"), "gun 1: 'damage' is -5, outside 0..10000"},
        {with("zoom_fov", "90"), "gun 1: 'zoom_fov' is 90, outside 5..60"},
        {with("zoom_fov", "4"), "gun 1: 'zoom_fov' is 4, outside 5..60"},
        {with("scope", "3"), "gun 1: 'scope' is 3, outside 0..2"},
        {with("sniper", "true"), "guns.toml:7: gun 1: 'sniper' is true but \"Warden 9\" is a Pistol"},
        {with("name", "\"Longnight\""), "guns.toml:3: gun 1: is the \"Warden 9\" model, not \"Longnight\""},
        {with("id", "21"), "gun: 'id' is 21, outside 1..20"},
        // A sniper model whose row forgot its flag, a row given twice, a gun left out.
        {"[[gun]]\nid = 17\nname = \"Longnight\"\n", "guns.toml:1: gun 17: 'sniper' is false but \"Longnight\" is a Sniper"},
        {with("price", "0") + with("price", "0"), "guns.toml:14: gun 1: is listed twice"},
        {with("price", "0"), "gun 20: is missing"},
        {"gun = 3\n", "guns: no [[gun]] entries"},
        {"[[gun]]\nid = \n", "guns.toml:2"},  // a syntax error names the line too
    };
    for (const auto& c : cases) {
        const auto guns = dir.path() / "guns.toml";
        std::ofstream(guns) << c.file;
        LevelTable t;
        std::vector<std::string> errors;
        EXPECT_FALSE(LevelTable::load(dataPath("levels.toml"), dataPath("zombies.toml"), guns, t, errors)) << c.file;
        bool found = false;
        for (const auto& e : errors) found |= e.find(c.message) != std::string::npos;
        EXPECT_TRUE(found) << "wanted: " << c.message << "\nfirst error: " << (errors.empty() ? "none" : errors.front());
        EXPECT_TRUE(t.guns.empty());  // a faulty table is never half used
    }
}

TEST(LevelTable, the_fallback_is_twenty_winnable_levels_in_their_scenes) {
    const LevelTable t = LevelTable::fallback();
    ASSERT_EQ(t.levels.size(), 20u);
    EXPECT_EQ(t.level(14).scene, "Haunted Ship");
    EXPECT_EQ(t.level(0).number, 1);   // out of range reads level 1
    EXPECT_EQ(t.level(99).number, 1);
    EXPECT_EQ(t.level(7).target, 0);
    // Playable guns too: one per model, scoped where the model has a scope.
    ASSERT_EQ(t.guns.size(), size_t(GunLooks::count()));
    for (int i = 0; i < GunLooks::count(); ++i) EXPECT_EQ(t.gun(i).sniper, GunLooks::at(i).isSniper()) << i;
    gw::Log::clearCaptured();
    EXPECT_EQ(t.gun(-1).id, 1);
    EXPECT_EQ(t.gun(20).id, 1);
    EXPECT_TRUE(gw::Log::capturedContains("no gun 20"));
    EXPECT_EQ(LevelTable().gun(0).magazine, GunRow().magazine);  // even an empty table answers
}

}  // namespace
