#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <fmt/format.h>

#include "content/AdTable.h"
#include "content/DataReader.h"
#include "content/LevelTable.h"
#include "content/PromoTable.h"
#include "content/ServicesTable.h"
#include "tests/support/EditedTable.h"

using namespace gw;
using namespace gw::content;

namespace {

// Loads the shipped tables with `file` in place of its shipped copy, the way
// the start-up check does.
bool loadWith(const std::filesystem::path& file, std::vector<std::string>& errors) {
    const std::string name = file.filename().string();
    if (name == "promo.toml") {
        PromoTable t;
        return PromoTable::load(file, t, errors);
    }
    if (name == "services.toml") {
        ServicesTable t;
        return ServicesTable::load(file, t, errors);
    }
    if (name == "ads.toml") {
        AdTable t;
        return AdTable::load(file, t, errors);
    }
    auto pick = [&](const char* shipped) { return name == shipped ? file : dataPath(shipped); };
    LevelTable t;
    return LevelTable::load(pick("levels.toml"), pick("zombies.toml"), pick("guns.toml"), pick("characters.toml"), t, errors);
}

// The line of the file on which `text` starts.
int lineOf(const std::filesystem::path& file, const std::string& text) {
    std::ifstream in(file);
    const std::string all{std::istreambuf_iterator<char>(in), {}};
    const size_t at = all.find(text);
    return at == std::string::npos ? 0 : int(std::count(all.begin(), all.begin() + long(at), '\n')) + 1;
}

// Numbers that are not numbers, infinite or out of range, in plain values and
// in vectors, and keys no reader knows: each is a fault naming file, line
// (where `to` landed) and what is wrong.
TEST(DataReader, refuses_non_finite_and_out_of_range_numbers_and_unknown_keys_with_file_and_line) {
    struct Case {
        const char* file;
        std::string from, to, fault;  // fault: after "FILE:LINE: "
        int below = 0;                // lines from the start of `to` to the faulty one
    } cases[] = {
        {"guns.toml", "send_rate = 0.25", "send_rate = nan", "gun 1: 'send_rate' is nan, not a finite number"},
        {"zombies.toml", "walk_speed = 1.2", "walk_speed = inf", "zombie \"Walker\": 'walk_speed' is inf, not a finite number"},
        {"zombies.toml", "health = 100", "health = -inf", "zombie \"Walker\": 'health' is -inf, not a finite number"},
        {"ads.toml", "fill = 1.0", "fill = nan", "unit 1: 'fill' is nan, not a finite number"},
        {"promo.toml", "menu_ad_delay = 1.0", "menu_ad_delay = +inf", "kit: 'menu_ad_delay' is inf, not a finite number"},
        {"levels.toml", "yaw = 0 }", "yaw = nan }", "level 1 start: 'yaw' is nan, not a finite number"},
        // Vectors: each coordinate is checked, and positions stay in the arena.
        {"levels.toml", "position = [0, 0, -16]", "position = [0, nan, -16]", "level 1 start: 'position' y is nan, not a finite number"},
        {"levels.toml", "position = [10.7, 0, 8.9]", "position = [10.7, 0, inf]", "level 1 Wave1: 'position' z is inf, not a finite number"},
        {"levels.toml", "position = [0, 0, -16]", "position = [0, 0, -1e9]", "level 1 start: 'position' z is -1000000000, outside -20..20"},
        {"levels.toml", "size = [6, 1, 6]", "size = [6, -1, 6]", "level 2 spawn area: 'size' y is -1, outside 0..40"},
        {"levels.toml", "size = [6, 1, 6]", "size = [6, 1, \"6\"]", "level 2 spawn area: 'size' z must be a number"},
        {"ads.toml", "top = [0.95", "top = [nan", "house_game 1: 'top' x is nan, not a finite number"},
        // Misspelt keys name the key meant; others are unknown, in any table.
        {"levels.toml", "reward = 500", "rewrd = 500", "level 1: unknown key 'rewrd' (did you mean 'reward'?)"},
        {"levels.toml", "yaw = 0 }", "yaw = 0, pitch = 5 }", "level 1 start: unknown key 'pitch'"},
        {"levels.toml", "delay = 0.5 }", "delay = 0.5, specail = true }", "level 1 Wave1: unknown key 'specail' (did you mean 'special'?)"},
        {"levels.toml", "[[level]]", "levle = 3\n[[level]]", "top level: unknown key 'levle' (did you mean 'level'?)"},
        {"guns.toml", "send_rate = 0.25", "sendrate = 0.25", "gun 1: unknown key 'sendrate' (did you mean 'send_rate'?)"},
        {"characters.toml", "videos = 0", "Videos = 0", "character 1: unknown key 'Videos' (did you mean 'videos'?)"},
        {"zombies.toml", "human = true", "humane = true", "zombie \"Walker\": unknown key 'humane' (did you mean 'human'?)"},
        {"ads.toml", "preload = false", "prelaod = false", "unit 1: unknown key 'prelaod' (did you mean 'preload'?)"},
        {"promo.toml", "daily_bonus = 1000", "daly_bonus = 1000", "kit: unknown key 'daly_bonus' (did you mean 'daily_bonus'?)"},
        {"promo.toml", "[hosts]", "[extras]\nx = 1\n[hosts]", "top level: unknown key 'extras'"},
        {"services.toml", "debug_geography = \"EEA\"", "debug_geography = \"EEA\"\ngeography = \"EEA\"", "consent: unknown key 'geography'", 1},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        const auto file = test::editedTable(dir, c.file, c.from, c.to);
        const int line = lineOf(file, c.to) + c.below;
        std::vector<std::string> errors;
        EXPECT_FALSE(loadWith(file, errors));
        EXPECT_TRUE(test::reportsFault(errors, fmt::format("{}:{}: {}", c.file, line, c.fault)));
    }
}

}  // namespace
