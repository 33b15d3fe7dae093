#include <gtest/gtest.h>

#include <fstream>

#include "content/DataFile.h"
#include "content/LevelTable.h"
#include "tests/support/TempDir.h"

using namespace gw::content;

namespace {

TEST(LevelTable, shipped_tables_load_without_faults_and_keep_their_promises) {
    LevelTable t;
    std::vector<std::string> errors;
    ASSERT_TRUE(LevelTable::load(dataPath("levels.toml"), dataPath("zombies.toml"), t, errors))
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
    EXPECT_EQ(t.AllLevelTimervalues().size(), 20u);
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
        EXPECT_FALSE(LevelTable::load(levels, zombies, t, errors)) << c.level;
        bool found = false;
        for (const auto& e : errors) found |= e.find(c.message) != std::string::npos;
        EXPECT_TRUE(found) << "wanted: " << c.message << "\nfirst error: " << (errors.empty() ? "none" : errors.front());
        EXPECT_TRUE(t.levels.empty());  // a faulty table is never half used
    }
}

TEST(LevelTable, the_fallback_is_twenty_winnable_levels_in_their_scenes) {
    const LevelTable t = LevelTable::fallback();
    ASSERT_EQ(t.levels.size(), 20u);
    EXPECT_EQ(t.level(14).scene, "Haunted Ship");
    EXPECT_EQ(t.level(0).number, 1);   // out of range reads level 1
    EXPECT_EQ(t.level(99).number, 1);
    EXPECT_EQ(t.level(7).target, 0);
}

}  // namespace
