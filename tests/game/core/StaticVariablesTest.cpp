/*
 * Checks the saved game values: their defaults, the key each one uses, the repair of damaged
 * values and the table that documents all keys. Lists of properties and cases drive most tests, so
 * a new value is usually covered by adding a row. Reads and writes go both through StaticVariables
 * and directly through Settings, which shows whether the two agree. Settings outlive a single
 * case, so loops over stored values reopen an empty in-memory store first, while the fresh-install
 * checks need a store in which nothing has been written.
 */
#include "game/core/StaticVariables.h"

#include <gtest/gtest.h>

#include <climits>

#include <optional>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/Settings.h"

namespace {

using gw::Settings;
using Type = StaticVariables::StoredKey::Type;

// Describes one stored number so that a loop can test it: its key in Settings, plain function
// pointers to read and write it, and the value expected when nothing is stored.
struct IntProperty {
    const char* key;
    int (*get)();
    void (*set)(int);
    int fresh;
};

// The getter and setter share one name and differ only in their argument, so each is wrapped in a
// lambda that picks the overload. The lambdas capture nothing, which lets them convert to the
// function pointers of the struct.
#define INT_PROPERTY(name, key, fresh) \
    IntProperty { key, [] { return StaticVariables::name(); }, [](int v) { StaticVariables::name(v); }, fresh }

const IntProperty kIntProperties[] = {
    INT_PROPERTY(_iSelectedLevel, "SelectedLevel", 1),   INT_PROPERTY(_iSelectedGun, "SelectedGun", 1),
    INT_PROPERTY(_iSelectedChar, "SelectedChar", 1),     INT_PROPERTY(_iUnlockedlevels, "Unlockedlevels", 1),
    INT_PROPERTY(_iGrenadeCount, "GrenadeCount", 1),     INT_PROPERTY(_iTimeBombCount, "TimeBombCount", 1),
    INT_PROPERTY(_iTimeBombHelp, "TimeBombHelp", 0),     INT_PROPERTY(_iSoundStatus, "SoundStatus", 1),
    INT_PROPERTY(_iTotalCoins, "TotalCoins", 0),
};

// The text counterpart of IntProperty. The getter returns its own string, while the setter takes a
// view that only has to last for the call.
struct TextProperty {
    const char* key;
    std::string (*get)();
    void (*set)(std::string_view);
    const char* fresh;
};

#define TEXT_PROPERTY(name, key, fresh)                                                                  \
    TextProperty {                                                                                       \
        key, [] { return StaticVariables::name(); }, [](std::string_view v) { StaticVariables::name(v); }, \
            fresh                                                                                        \
    }

const TextProperty kTextProperties[] = {
    TEXT_PROPERTY(_sUnlockedGuns, "UnlockedGuns", "10000000000000000000"),
    TEXT_PROPERTY(_sUnlockedChars, "UnlockedChars", "10000000000000"),
};

// A default must be supplied at the time of reading and not saved, so the key has to be absent
// even after the getter has run.
TEST(StaticVariables, fresh_install_reads_defaults_without_storing_them) {
    for (const auto& p : kIntProperties) {
        EXPECT_EQ(p.get(), p.fresh) << p.key;
        EXPECT_FALSE(Settings::HasKey(p.key)) << p.key;
    }
    for (const auto& p : kTextProperties) {
        EXPECT_EQ(p.get(), p.fresh) << p.key;
        EXPECT_FALSE(Settings::HasKey(p.key)) << p.key;
    }
    EXPECT_FALSE(StaticVariables::_bShowLS);
}

// Each property must go through its own key on every call, in both directions.
TEST(StaticVariables, properties_read_and_write_their_key_every_time) {
    int value = 1;  // within every property's range
    for (const auto& p : kIntProperties) {
        // Each property gets a different number, 2 for the first up to 10 for the ninth, so two
        // properties sharing a key would show up. Unlockedlevels is fourth and sees 5 and then 15,
        // which stays inside its 1 to 20 range; moving it or adding rows before it shifts those
        // numbers.
        p.set(++value);
        EXPECT_EQ(Settings::Get(p.key), Settings::Value(value)) << p.key;
        // Written past the property on purpose: a getter that kept a cached copy would still
        // return the old value.
        Settings::SetInt(p.key, value + 10);
        EXPECT_EQ(p.get(), value + 10) << p.key;
    }
    for (const auto& p : kTextProperties) {
        p.set("0110");
        EXPECT_EQ(Settings::Get(p.key), Settings::Value(std::string("0110"))) << p.key;
        Settings::SetString(p.key, "1111");
        EXPECT_EQ(p.get(), "1111") << p.key;
    }
}

TEST(StaticVariables, damaged_unlocked_levels_are_brought_into_the_game_with_a_warning) {
    // Each pair is the stored number and the number read back. Values below 1 become 1 and values
    // above 20 become 20, while 1, 7 and 20 pass through unchanged.
    const std::pair<int, int> cases[] = {{0, 1}, {-5, 1}, {21, 20}, {999, 20}, {INT_MIN, 1}, {1, 1}, {20, 20}, {7, 7}};
    for (auto [stored, read] : cases) {
        Settings::openInMemory();
        Settings::SetInt("Unlockedlevels", stored);
        // Messages from the previous case would otherwise satisfy the check for a warning in this
        // one.
        gw::Log::clearCaptured();
        EXPECT_EQ(StaticVariables::_iUnlockedlevels(), read) << stored;
        EXPECT_EQ(StaticVariables::_iUnlockedlevels(), read) << stored;
        EXPECT_EQ(gw::Log::capturedContains("Unlockedlevels"), stored != read) << "one warning for " << stored;
        // The corrected number is written back to the store, so 21 is replaced by 20 there and the
        // second read finds a valid value.
        EXPECT_EQ(Settings::Get("Unlockedlevels"), Settings::Value(read)) << "mended in place";
    }
}

TEST(StaticVariables, coin_sums_saturate_instead_of_wrapping) {
    const struct {
        // INT_MAX - 10 plus 250 and INT_MIN + 5 minus 10 both leave the range of int, where plain
        // signed addition is undefined. The sum must stop at the nearest limit instead.
        int stored, added, total;
    } cases[] = {{5000, 250, 5250}, {INT_MAX - 10, 250, INT_MAX}, {INT_MAX, INT_MAX, INT_MAX}, {INT_MIN + 5, -10, INT_MIN}};
    for (const auto& c : cases) {
        Settings::openInMemory();
        StaticVariables::_iTotalCoins(c.stored);
        EXPECT_EQ(StaticVariables::AddCoins(c.added), c.total) << c.stored << " + " << c.added;
        EXPECT_EQ(StaticVariables::_iTotalCoins(), c.total);
    }
}

TEST(StaticVariables, levels_map_to_their_scene) {
    const std::string school = "Haunted School", ship = "Haunted Ship", station = "Haunted Train Station";
    // The index is the level number, with an empty name at 0 and at 21 for levels that do not
    // exist. The order is school, ship, station up to level 14 and school, station, ship from
    // level 15 on, so it cannot be replaced by one modulo rule. If the number of levels grows,
    // this array must grow with it, because the loop below reads one entry past the last level.
    const std::string expected[] = {"",   school,  ship, station, school, ship,    station, school,
                                    ship, station, school, ship,  station, school, ship,    school,
                                    station, ship, school, station, ship, ""};
    for (int level = 0; level <= StaticVariables::_iTotalLevels + 1; ++level)
        EXPECT_EQ(StaticVariables::SceneForLevel(level), expected[level]) << "level " << level;
    EXPECT_EQ(StaticVariables::SceneForLevel(-1), "");
}

TEST(StaticVariables, every_level_is_in_exactly_one_scene) {
    // A multiset keeps repeats, so a level listed in two scenes counts as 2 and a forgotten one as
    // 0.
    std::multiset<int> levels;
    for (const auto* list : {&StaticVariables::_iOfcLvls, &StaticVariables::_iParkingLvls,
                             &StaticVariables::_iRailwayLvls})
        levels.insert(list->begin(), list->end());
    for (int level = 1; level <= StaticVariables::_iTotalLevels; ++level)
        EXPECT_EQ(levels.count(level), 1u) << "level " << level;
    // The loop only looks at levels 1 to 20; the total size also catches an extra entry outside
    // that range.
    EXPECT_EQ(levels.size(), static_cast<size_t>(StaticVariables::_iTotalLevels));
}

// --- Ownership strings ----------------------------------------------------------

enum class Owned { Guns, Chars };

// One unlock call with the text stored before it and the text expected after it. An id counts from
// 1, so id 5 is the fifth character.
struct UnlockCase {
    Owned what;
    std::optional<std::string> stored;  // nullopt: fresh install
    int id;
    std::optional<std::string> expected;  // nullopt: nothing may be written
};

// A short text is padded with zeros to the full length, so 101 with id 5 becomes 10101 followed by
// fifteen zeros. Characters other than the chosen one are kept, even an x. A text longer than the
// item count keeps its length, and an id inside it is accepted: 23 works on 25 characters, though
// 21 is refused on a fresh install. Unlocking item 1 on a fresh install writes nothing, because
// the default already has that flag set.
const UnlockCase kUnlockCases[] = {
    {Owned::Guns, std::nullopt, 5, "10001000000000000000"},
    {Owned::Guns, std::nullopt, 20, "10000000000000000001"},
    {Owned::Guns, std::nullopt, 1, std::nullopt},
    {Owned::Guns, std::nullopt, 0, std::nullopt},
    {Owned::Guns, std::nullopt, -3, std::nullopt},
    {Owned::Guns, std::nullopt, 21, std::nullopt},
    {Owned::Guns, "101", 5, "10101000000000000000"},
    {Owned::Guns, "101", 0, "101"},
    {Owned::Guns, "1x0", 2, "11000000000000000000"},
    {Owned::Guns, "1x0", 4, "1x010000000000000000"},
    {Owned::Guns, std::string(25, '0'), 23, "0000000000000000000000100"},
    {Owned::Chars, std::nullopt, 3, "10100000000000"},
    {Owned::Chars, std::nullopt, 14, "10000000000001"},
    {Owned::Chars, std::nullopt, 15, std::nullopt},
    {Owned::Chars, "", 2, "01000000000000"},
};

std::string storedFlags(Owned what) {
    return what == Owned::Guns ? StaticVariables::_sUnlockedGuns() : StaticVariables::_sUnlockedChars();
}

TEST(StaticVariables, unlock_sets_one_flag_and_keeps_the_rest) {
    for (const auto& c : kUnlockCases) {
        const char* key = c.what == Owned::Guns ? "UnlockedGuns" : "UnlockedChars";
        // Many cases share the same checks, so a failure names its key, stored text and id.
        SCOPED_TRACE(std::string(key) + " stored '" + c.stored.value_or("<none>") + "' id " + std::to_string(c.id));
        Settings::openInMemory();
        // Without a stored text the key stays absent, so the unlock has to start from the default
        // flags.
        if (c.stored) Settings::SetString(key, *c.stored);

        if (c.what == Owned::Guns)
            StaticVariables::UnlockGun(c.id);
        else
            StaticVariables::UnlockChar(c.id);

        if (c.expected) {
            EXPECT_EQ(storedFlags(c.what), *c.expected);
        } else {
            // Only the key's presence can show that nothing was written, since reading the
            // property would return the default either way.
            EXPECT_FALSE(Settings::HasKey(key));
        }
    }
}

struct OwnedCase {
    Owned what;
    std::optional<std::string> stored;
    int id;
    bool owned;
};

// Ownership needs a 1 at the position of the id, counted from 1. In 1x1, id 3 is owned and id 2 is
// not, because an x does not count. Positions past the end, such as id 5 in 11, and ids outside
// the item range read as not owned.
const OwnedCase kOwnedCases[] = {
    {Owned::Guns, std::nullopt, 1, true},   {Owned::Guns, std::nullopt, 2, false},
    {Owned::Guns, std::nullopt, 0, false},  {Owned::Guns, std::nullopt, 21, false},
    {Owned::Guns, "1x1", 2, false},         {Owned::Guns, "1x1", 3, true},
    {Owned::Guns, "11", 5, false},          {Owned::Chars, std::nullopt, 1, true},
    {Owned::Chars, std::nullopt, 14, false}, {Owned::Chars, "01", 2, true},
};

TEST(StaticVariables, only_a_one_means_owned) {
    for (const auto& c : kOwnedCases) {
        const char* key = c.what == Owned::Guns ? "UnlockedGuns" : "UnlockedChars";
        SCOPED_TRACE(std::string(key) + " stored '" + c.stored.value_or("<none>") + "' id " + std::to_string(c.id));
        Settings::openInMemory();
        if (c.stored) Settings::SetString(key, *c.stored);
        const bool owned =
            c.what == Owned::Guns ? StaticVariables::IsGunUnlocked(c.id) : StaticVariables::IsCharUnlocked(c.id);
        EXPECT_EQ(owned, c.owned);
    }
}

TEST(StaticVariables, unlocked_gun_is_owned_at_once) {
    StaticVariables::UnlockGun(7);
    EXPECT_TRUE(StaticVariables::IsGunUnlocked(7));
    StaticVariables::UnlockChar(2);
    EXPECT_TRUE(StaticVariables::IsCharUnlocked(2));
}

// --- Key table -------------------------------------------------------------------

const StaticVariables::StoredKey* findKey(std::string_view key) {
    // Comparing through a string_view compares characters, not the addresses of two literals.
    for (const auto& k : StaticVariables::AllKeys())
        if (key == k.key) return &k;
    return nullptr;
}

TEST(StaticVariables, key_table_has_each_key_once) {
    std::set<std::string> seen;
    for (const auto& k : StaticVariables::AllKeys()) {
        // Has to stop the test, because the next line builds a std::string from this pointer and
        // that is not allowed for null.
        ASSERT_NE(k.key, nullptr);
        EXPECT_TRUE(seen.insert(k.key).second) << "duplicate " << k.key;
        // The pointer is tested before its first character is read, so a null meaning fails the
        // check instead of crashing.
        EXPECT_TRUE(k.meaning && *k.meaning) << k.key << " has no meaning";
    }
}

// Written out by hand from the key list the game documents, so neither side
// is read from the other. nullptr: the default is computed when read.
struct ExpectedKey {
    const char* key;
    Type type;
    const char* defaultValue;
};

// Defaults are written as text even for numbers, in the form the key table uses. A changed default
// has to be entered here as well as in the game.
const ExpectedKey kExpectedKeys[] = {
    {"SelectedLevel", Type::Int, "1"},
    {"SelectedGun", Type::Int, "1"},
    {"SelectedChar", Type::Int, "1"},
    {"Unlockedlevels", Type::Int, "1"},
    {"GrenadeCount", Type::Int, "1"},
    {"TimeBombCount", Type::Int, "1"},
    {"TimeBombHelp", Type::Int, "0"},
    {"SoundStatus", Type::Int, "1"},
    {"UnlockedGuns", Type::Text, "10000000000000000000"},
    {"UnlockedChars", Type::Text, "10000000000000"},
    {"TotalCoins", Type::Int, "0"},
    {"WatchVideo_Gun", Type::Int, "0"},
    {"WatchVideo_Char", Type::Int, "0"},
    {"LCCount", Type::Text, "0000000000000000000000000"},
    {"LFCount", Type::Text, "0000000000000000000000000"},
    {"SessionCount", Type::Int, "0"},
    {"LevelsPageNavigationCount", Type::Int, "1"},
    {"UpgradePageNavigationCount", Type::Int, "1"},
    {"MenuPageNavigationCount", Type::Int, "0"},
    {"IsRated", Type::Text, "false"},
    {"UpgradeSingleItemWatch", Type::Int, "0"},
    {"CurrentUpgradeIndex", Type::Int, "-1"},
    {"Dorovodor_", Type::Int, "0"},
    {"FacebookUsed", Type::Text, "false"},
    {"YoutubeUsed", Type::Text, "false"},
    {"TwitterUsed", Type::Text, "false"},
    {"InstagramUsed", Type::Text, "false"},
    {"ScocialBtnType", Type::Int, "0"},
    {"IsFBShared", Type::Text, ""},
    {"DailyGiftLastTime", Type::Text, nullptr},
    {"OfflineEarningsLastTime", Type::Text, nullptr},
    {"Stopnotification", Type::Int, "0"},
    {"Notificationtimerindex", Type::Int, "0"},
    {"LastShownMGIndex", Type::Int, "-1"},
    {"FirstTimeUser", Type::Int, "0"},
    {"GDPRConsent", Type::Int, "0"},
    {"EnableFullScreen", Type::Int, "0"},
    {"MyCoins", Type::Int, "100"},
};

TEST(StaticVariables, key_table_holds_every_key_with_its_documented_type_and_default) {
    for (const auto& e : kExpectedKeys) {
        const auto* k = findKey(e.key);
        ASSERT_NE(k, nullptr) << e.key;
        EXPECT_EQ(k->type, e.type) << e.key;
        // A computed default must be null in the game's table too. It is handled first because the
        // text comparison further down is meant for real strings.
        if (!e.defaultValue) {
            EXPECT_EQ(k->defaultValue, nullptr) << e.key;
            continue;
        }
        ASSERT_NE(k->defaultValue, nullptr) << e.key;
        EXPECT_STREQ(k->defaultValue, e.defaultValue) << e.key;
    }
}

// What the properties hand back on a fresh install is what the key list says.
TEST(StaticVariables, key_table_defaults_match_the_properties) {
    // Returns null both for a key missing from the list and for a default computed when read. The
    // properties tested here have fixed defaults, so the callers treat null as a failure.
    auto expected = [](const char* key) -> const char* {
        for (const auto& e : kExpectedKeys)
            if (std::string_view(key) == e.key) return e.defaultValue;
        return nullptr;
    };
    for (const auto& p : kIntProperties) {
        const char* want = expected(p.key);
        ASSERT_NE(want, nullptr) << p.key;
        // The list holds numbers as text, so the value is converted before it is compared with the
        // getter's int.
        EXPECT_EQ(p.get(), std::stoi(want)) << p.key;
    }
    for (const auto& p : kTextProperties) {
        const char* want = expected(p.key);
        ASSERT_NE(want, nullptr) << p.key;
        EXPECT_EQ(p.get(), want) << p.key;
    }
}

// Long runs of zeros are easy to miscount.
TEST(StaticVariables, key_table_flag_strings_have_one_character_per_item) {
    // The lengths are given as numbers, so a zero dropped or added in both the table and the
    // hand-written list would still be noticed.
    const std::pair<const char*, size_t> lengths[] = {
        {"UnlockedGuns", 20}, {"UnlockedChars", 14}, {"LCCount", 25}, {"LFCount", 25}};
    for (auto [key, length] : lengths) {
        const auto* k = findKey(key);
        ASSERT_NE(k, nullptr) << key;
        ASSERT_NE(k->defaultValue, nullptr) << key;
        EXPECT_EQ(std::string(k->defaultValue).size(), length) << key;
    }
}

TEST(StaticVariables, key_table_int_defaults_are_numbers) {
    for (const auto& k : StaticVariables::AllKeys()) {
        if (k.type != Type::Int) continue;
        ASSERT_NE(k.defaultValue, nullptr) << k.key;
        // std::stoi stops at the first character it cannot use, so 12x would give 12 without an
        // error. Comparing the count of characters used with the full length rejects such a
        // default.
        size_t used = 0;
        EXPECT_NO_THROW(std::stoi(k.defaultValue, &used)) << k.key;
        EXPECT_EQ(used, std::string(k.defaultValue).size()) << k.key;
    }
}

}  // namespace
