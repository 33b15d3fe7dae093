/*
 * Tests the level, gun and character tables from two sides: the shipped files must load and meet
 * the game's balance rules, and damaged files must be refused with a message that names the place.
 * The fault tests write a small file into a temporary folder, load it beside shipped files for the
 * tables not under test, and search the reported faults for one expected text. Other faults may be
 * reported as well, which is why most test rows can be incomplete. The last tests cover the shop's
 * economy and the built-in fallback used without any file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

#include <fmt/format.h>

#include "content/DataReader.h"
#include "content/LevelTable.h"
#include "content/kit/CharacterLooks.h"
#include "content/kit/GunLooks.h"
#include "engine/core/Log.h"
#include "game/core/StaticVariables.h"
#include "tests/support/TempDir.h"

using namespace gw::content;

namespace {

// The shipped tables; a test swaps one file for its own.
struct Files {
    // The members are set by name in the tests, and those left out keep the shipped path, so a
    // fault test normally replaces just the file it is about.
    std::filesystem::path levels = dataPath("levels.toml");
    std::filesystem::path zombies = dataPath("zombies.toml");
    std::filesystem::path guns = dataPath("guns.toml");
    std::filesystem::path characters = dataPath("characters.toml");
};

bool load(const Files& f, LevelTable& t, std::vector<std::string>& errors) {
    return LevelTable::load(f.levels, f.zombies, f.guns, f.characters, t, errors);
}

// Whether any fault holds `message`; the first fault is shown otherwise.
testing::AssertionResult hasFault(const std::vector<std::string>& errors, const std::string& message) {
    // Matches part of a message, so a test can leave out the file and line where they do not
    // matter.
    for (const auto& e : errors)
        if (e.find(message) != std::string::npos) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "wanted: " << message << "\nfirst error: " << (errors.empty() ? "none" : errors.front());
}

// Writes `text` to `file` (one of `files`) and expects the load to fail
// with `message`, leaving the table untouched: a faulty table is never half used.
void expectFault(const Files& files, const std::filesystem::path& file, const std::string& text, const std::string& message) {
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the load below reads it.
    std::ofstream(file) << text;
    LevelTable t;
    std::vector<std::string> errors;
    EXPECT_FALSE(load(files, t, errors)) << text;
    EXPECT_TRUE(hasFault(errors, message));
    EXPECT_TRUE(t.levels.empty() && t.guns.empty() && t.characters.empty());
}

// `row` with its line "key = ..." set to `value` ("" drops the line).
std::string withLine(std::string row, const std::string& key, const std::string& value) {
    // Takes the first match, and the key has to be in the row: otherwise the position is npos and
    // replace throws.
    const size_t at = row.find(key + " = ");
    // The length includes the line break, so a dropped line leaves no blank one and the lines
    // after it move up by one. With key "price" and value "500", "price = 0" becomes "price =
    // 500".
    row.replace(at, row.find('\n', at) - at + 1, value.empty() ? "" : key + " = " + value + "\n");
    return row;
}

TEST(LevelTable, shipped_tables_load_without_faults_and_keep_their_promises) {
    LevelTable t;
    std::vector<std::string> errors;
    ASSERT_TRUE(load({}, t, errors)) << (errors.empty() ? "" : errors.front());
    ASSERT_EQ(t.levels.size(), 20u);
    // Levels 1 and 3 are wave levels long enough for their help pop-ups.
    for (int n : {1, 3}) {
        EXPECT_FALSE(t.level(n).timeBased) << n;
        EXPECT_GE(t.level(n).waves.size(), 2u) << n;
    }
    // Timed levels have no part in the difficulty check: previousSpawners carries over them from
    // one wave level to the next. Equal counts are allowed, a drop is not.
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
    // Together these two bounds allow 5 to 15 timed levels out of the 20, so both kinds stay well
    // represented.
    EXPECT_GT(timeLevels, 4);
    EXPECT_LT(timeLevels, 16);
    const std::vector<int> timers = t.AllLevelTimervalues();
    EXPECT_EQ(timers.size(), 20u);
    for (int v : timers) EXPECT_GT(v, 0);  // a revive restores health only then
    EXPECT_NE(t.zombie("Brute"), nullptr);
    EXPECT_TRUE(t.zombie("Batterer")->attacksOthers);
}

TEST(LevelTable, every_level_has_its_own_look_and_shows_the_place_its_objective_names) {
    LevelTable t;
    std::vector<std::string> errors;
    ASSERT_TRUE(load({}, t, errors)) << (errors.empty() ? "" : errors.front());
    const char* places[] = {"library", "gymnasium", "science wing", "bridge", "engine room", "lower decks", "freight yard", "carriages"};
    std::set<std::string> looks;
    for (const auto& l : t.levels) {
        // Stays empty when the objective mentions none of the places, and then the look must name
        // no place either. If an objective held two of them, the later one in the list would
        // count.
        std::string named;
        for (const char* p : places)
            if (l.objective.find(p) != std::string::npos) named = p;
        EXPECT_EQ(l.look.place, named) << l.number << ": " << l.objective;
        // Two levels count as alike when all of these values match. The third fog component and
        // the rain are not in the key, so a difference in those alone does not make a look of its
        // own.
        looks.insert(fmt::format("{} {} {} {} {} {}", l.scene, l.look.light, l.look.fog.x, l.look.fog.y, l.look.fogDensity, l.look.place));
    }
    EXPECT_EQ(looks.size(), 20u) << "two levels of one place look alike";
    EXPECT_TRUE(t.level(11).look.rain) << "the storm on the bridge";
    EXPECT_EQ(t.level(11).look.light, "storm");
}

struct BadCase {
    const char* level;
    const char* message;
};

TEST(LevelTable, faults_name_file_line_and_what_is_wrong) {
    gw::test::TempDir dir;
    const auto zombies = dir.path() / "zombies.toml";
    // Only Walker exists here, so a spawner asking for Ghoul names an unknown template whatever
    // the shipped zombies are.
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
        {"number = 5\nlook = { light = \"noon\" }\n",
         "levels.toml:3: level 5 look: 'light' is \"noon\"; expected one of night, moonlit, dusk, dawn, storm"},
        {"number = 5\nlook = { light = \"dusk\", fog = [0.1, 2, 0.1] }\n", "levels.toml:3: level 5 look: 'fog' y is 2, outside 0..1"},
        {"number = 5\nlook = { light = \"dusk\", fog_density = 1.5 }\n", "level 5 look: 'fog_density' is 1.5, outside 0..1"},
        {"number = 5\nlook = { light = \"dusk\", place = \"moon\" }\n", "level 5 look: 'place' is \"moon\"; expected one of library"},
    };
    // The name matters as well as the path, because the expected messages begin with levels.toml.
    const auto levels = dir.path() / "levels.toml";
    for (const auto& c : cases)
        expectFault({.levels = levels, .zombies = zombies}, levels, std::string("[[level]]\n") + c.level, c.message);
}

TEST(LevelTable, shipped_gun_table_equips_every_model_and_keeps_the_default_gun_fair) {
    LevelTable t;
    std::vector<std::string> errors;
    ASSERT_TRUE(load({}, t, errors)) << (errors.empty() ? "" : errors.front());
    ASSERT_EQ(t.guns.size(), size_t(GunLooks::count()));
    // One flag for each scope picture. The loader refuses a scope outside 0..2, so the value of a
    // loaded row can index this directly.
    std::vector<bool> scopes(3, false);
    for (int i = 0; i < GunLooks::count(); ++i) {
        const GunRow& g = t.gun(i);
        // Rows are read by index from 0 while ids count from 1, so the table must be in the same
        // order as the gun models.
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
        // The gun at index 0 is the one the player starts with, so it alone may have neither a
        // price nor videos.
        if (i > 0) EXPECT_TRUE(g.price > 0 || g.videos > 0) << g.name << " would be free";
    }
    EXPECT_EQ(scopes, std::vector<bool>(3, true)) << "every scope picture is used";
    // The starting gun takes three or four body shots for a zombie of 100 health.
    const int shots = (100 + t.gun(0).damage - 1) / t.gun(0).damage;
    // The count above is a division rounded up: 34 damage gives 133 / 34 = 3 shots, and 33 gives
    // 132 / 33 = 4. The two limits therefore accept a damage from 25 to 49; 50 would need only 2
    // shots and 24 would need 5.
    EXPECT_GE(shots, 3);
    EXPECT_LE(shots, 4);
}

TEST(LevelTable, gun_faults_name_file_line_and_what_is_wrong) {
    gw::test::TempDir dir;
    const std::string valid = "id = 1\nname = \"Warden 9\"\nmagazine = 12\nsend_rate = 0.25\ndamage = 34\nsniper = false\n"
                              "zoom_fov = 45\nscope = 0\nprice = 0\nvideos = 0\naccuracy = 55\nreload_speed = 80\n";
    // The valid row of gun 1 with one line changed ("" drops it).
    auto with = [&](const std::string& key, const std::string& value) { return "[[gun]]\n" + withLine(valid, key, value); };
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
    const auto guns = dir.path() / "guns.toml";
    for (const auto& c : cases) expectFault({.guns = guns}, guns, c.file, c.message);
}

TEST(LevelTable, shipped_character_table_has_one_row_per_look_and_the_first_is_free) {
    LevelTable t;
    std::vector<std::string> errors;
    ASSERT_TRUE(load({}, t, errors)) << (errors.empty() ? "" : errors.front());
    ASSERT_EQ(t.characters.size(), size_t(CharacterLooks::count()));
    // Counting the rows that have videos is enough, since the loader refuses a character with both
    // a price and videos.
    int videoOnly = 0;
    for (int i = 0; i < CharacterLooks::count(); ++i) {
        const CharacterRow& c = t.character(i);
        EXPECT_EQ(c.id, i + 1);
        EXPECT_FALSE(c.name.empty()) << c.id;
        videoOnly += c.videos > 0;
    }
    EXPECT_EQ(t.character(0).price, 0);
    EXPECT_EQ(t.character(0).videos, 0);
    EXPECT_GT(videoOnly, 0);
}

TEST(LevelTable, character_faults_name_file_line_and_what_is_wrong) {
    gw::test::TempDir dir;
    // A valid table, five lines a row: row n starts on line 5n - 4.
    std::vector<std::string> rows;
    for (int id = 1; id <= CharacterLooks::count(); ++id)
        rows.push_back(fmt::format("[[character]]\nid = {}\nname = \"{}\"\nprice = {}\nvideos = 0\n", id, CharacterLooks::at(id - 1).name,
                                   id == 1 ? 0 : 1000 * id));
    auto join = [](const std::vector<std::string>& list) {
        std::string out;
        for (const auto& r : list) out += r;
        return out;
    };
    // The valid table with one line of character `id` changed ("" drops it).
    auto with = [&](int id, const std::string& key, const std::string& value) {
        // Works on a copy, so one case's change does not leak into the next.
        std::vector<std::string> list = rows;
        list[size_t(id - 1)] = withLine(list[size_t(id - 1)], key, value);
        return join(list);
    };
    std::vector<std::string> swapped = rows;
    std::swap(swapped[1], swapped[2]);
    // Leaves out the last character, giving 13 rows for 14 looks. The underscore is there because
    // short is a keyword.
    const std::vector<std::string> short_(rows.begin(), rows.end() - 1);
    struct CharacterCase {
        std::string file;
        const char* message;
    };
    const CharacterCase cases[] = {
        {with(1, "price", "500"), "characters.toml:1: character 1: is owned from the start: 'price' and 'videos' must be 0"},
        {with(1, "videos", "1"), "characters.toml:1: character 1: is owned from the start"},
        {with(3, "videos", "2"), "characters.toml:11: character 3: has both a 'price' and 'videos'"},
        {with(3, "price", "0"), "characters.toml:11: character 3: would be free"},
        {with(3, "videos", "21"), "characters.toml:15: character 3: 'videos' is 21, outside 0..20"},
        {with(3, "price", "-5"), "characters.toml:14: character 3: 'price' is -5, outside 0..10000000"},
        {with(3, "name", "\"\""), "characters.toml:13: character 3: 'name' is empty"},
        {with(3, "name", ""), "characters.toml:11: character 3: 'name' is missing"},
        {with(3, "id", "15"), "character: 'id' is 15, outside 1..14"},
        {join(swapped), "characters.toml:6: character 3: is out of order: character 2 comes here"},
        {join(short_), "characters: lists 13 characters; there are 14 looks"},
        {"character = 3\n", "characters: no [[character]] entries"},
        {"[[character]]\nid = \n", "characters.toml:2"},  // a syntax error names the line too
    };
    const auto characters = dir.path() / "characters.toml";
    for (const auto& c : cases) expectFault({.characters = characters}, characters, c.file, c.message);
}

// The designer's rule: winning every level once buys about half of the shop
// (guns and characters by coin price), the first buy comes after about two
// levels, a stronger gun costs more, and some items unlock only by videos.
TEST(LevelTable, one_win_of_every_level_buys_about_half_of_the_shop) {
    LevelTable t;
    std::vector<std::string> errors;
    ASSERT_TRUE(load({}, t, errors)) << (errors.empty() ? "" : errors.front());
    // A first win pays the base reward, 50 a kill and 100 more a head shot
    // (half of them, say).
    auto earnings = [&](int levels) {
        // A level with a reward of 500 and 10 kills adds 500 + 50 * 10 + 100 * 10 / 2 = 1500
        // coins.
        double coins = 0;
        for (int n = 1; n <= levels; ++n)
            coins += t.level(n).reward + 50.0 * t.level(n).kills() + 100.0 * t.level(n).kills() / 2;
        return coins;
    };
    double shop = 0;
    // The cheapest price starts above any price in the shop, so the first item with a price
    // replaces it.
    int cheapest = 1 << 30, gunVideos = 0, characterVideos = 0, previousGun = 0;
    for (const GunRow& g : t.guns) {
        gunVideos += g.videos > 0;
        // Guns without a coin price, the starting gun and those unlocked by videos, add nothing to
        // the shop total. Skipping them also keeps their 0 from resetting previousGun, which would
        // let a later gun be cheaper than an earlier one.
        if (g.price <= 0) continue;
        shop += g.price;
        cheapest = std::min(cheapest, g.price);
        // Weaker here means earlier in the table: damage is not compared, and equal prices pass.
        EXPECT_GE(g.price, previousGun) << g.name << " costs less than a weaker gun";
        previousGun = g.price;
    }
    for (const CharacterRow& c : t.characters) {
        characterVideos += c.videos > 0;
        shop += c.price;
        // The price of 0 must be left out here, or a free or video character would become the
        // cheapest item and the check on the first level would fail.
        if (c.price > 0) cheapest = std::min(cheapest, c.price);
    }
    // Earnings of 60000 against a shop of 120000 would give 0.5, the middle of the accepted range.
    // A new item or a changed reward moves this share, so prices and rewards have to be tuned
    // together.
    const double share = earnings(LevelTable::kLevels) / shop;
    EXPECT_GE(share, 0.35) << "every level won once buys " << share * 100 << "% of the shop";
    EXPECT_LE(share, 0.65) << "every level won once buys " << share * 100 << "% of the shop";
    EXPECT_LE(cheapest, earnings(2)) << "nothing to buy after two levels";
    // With the line above, the cheapest item must cost more than level 1 pays and no more than
    // levels 1 and 2 pay together.
    EXPECT_GT(cheapest, earnings(1)) << "the first level alone buys something";
    EXPECT_GT(gunVideos, 0);
    EXPECT_GT(characterVideos, 0);
}

TEST(LevelTable, the_fallback_is_twenty_winnable_levels_in_their_scenes) {
    // Built in code without reading a file, so it is held to the basics only: the number of rows,
    // the scenes, and answers to bad numbers.
    const LevelTable t = LevelTable::fallback();
    ASSERT_EQ(t.levels.size(), 20u);
    EXPECT_EQ(t.level(14).scene, "Haunted Ship");
    EXPECT_EQ(t.level(0).number, 1);   // out of range reads level 1
    EXPECT_EQ(t.level(99).number, 1);
    EXPECT_EQ(t.level(7).target, 0);
    // Playable guns too: one per model, scoped where the model has a scope.
    ASSERT_EQ(t.guns.size(), size_t(GunLooks::count()));
    for (int i = 0; i < GunLooks::count(); ++i) EXPECT_EQ(t.gun(i).sniper, GunLooks::at(i).isSniper()) << i;
    // Empties the log first, so that the warning looked for below can only come from the two
    // lookups that follow.
    gw::Log::clearCaptured();
    EXPECT_EQ(t.gun(-1).id, 1);
    // Guns are looked up by index, so with 20 of them 19 is the last valid one and 20 is just past
    // the end. Like -1, it falls back to the first gun, and a warning is logged.
    EXPECT_EQ(t.gun(20).id, 1);
    EXPECT_TRUE(gw::Log::capturedContains("no gun 20"));
    // With no rows there is no first gun to fall back to, so the values of a default GunRow are
    // expected.
    EXPECT_EQ(LevelTable().gun(0).magazine, GunRow().magazine);  // even an empty table answers
    // Stand-in characters, one per look.
    ASSERT_EQ(t.characters.size(), size_t(CharacterLooks::count()));
    for (int i = 0; i < CharacterLooks::count(); ++i) EXPECT_EQ(t.character(i).id, i + 1);
    // One past the last of the 14 looks, as characters are also indexed from 0.
    EXPECT_EQ(t.character(14).id, 1);
    EXPECT_TRUE(gw::Log::capturedContains("no character 14"));
}

}  // namespace
