/*
 * Reads and writes the game's stored progress and options through gw::Settings. A row gives a
 * value its key and default; readInt, writeInt, readText and writeText work from such a row, and
 * the public properties are thin calls on those four. Ownership of guns and characters is a string
 * of flags, which isOwned and setOwned handle for both. Numbers come back as stored, so range
 * checks are left to the callers, except that the count of unlocked levels is mended on reading.
 * AddCoins saturates instead of overflowing.
 */
#include "game/core/StaticVariables.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/Settings.h"

namespace {

using Key = StaticVariables::StoredKey;
using Type = Key::Type;

// The properties take key and default from these rows, so the key table cannot
// drift from what the game really stores.
constexpr Key kSelectedLevel{"SelectedLevel", Type::Int, "1", "level picked on the level map (1-based)"};
constexpr Key kSelectedGun{"SelectedGun", Type::Int, "1", "gun taken into a level (1-based)"};
constexpr Key kSelectedChar{"SelectedChar", Type::Int, "1", "character played (1-based)"};
constexpr Key kUnlockedLevels{"Unlockedlevels", Type::Int, "1", "number of levels open to play"};
constexpr Key kGrenadeCount{"GrenadeCount", Type::Int, "1", "grenades owned"};
constexpr Key kTimeBombCount{"TimeBombCount", Type::Int, "1", "time bombs owned"};
constexpr Key kTimeBombHelp{"TimeBombHelp", Type::Int, "0", "time bomb help state"};
constexpr Key kSoundStatus{"SoundStatus", Type::Int, "1", "sound on (1) or off (0)"};
// The first flag is set, so gun 1 is owned from the start. The length matters too: setOwned pads a
// shorter stored string up to it, so a new gun needs one more character here.
constexpr Key kUnlockedGuns{"UnlockedGuns", Type::Text, "10000000000000000000",
                            "one flag per gun, '1' when owned; gun n at index n-1"};
// The same layout as for the guns: character 1 is owned from the start, and the length is the
// least number of flags setOwned works with.
constexpr Key kUnlockedChars{"UnlockedChars", Type::Text, "10000000000000",
                             "one flag per character, '1' when owned; character n at index n-1"};
constexpr Key kTotalCoins{"TotalCoins", Type::Int, "0", "coins the player has"};
constexpr Key kLastLevelWon{"LastLevelWon", Type::Int, "0", "1 once the last level has been won and its first win paid"};
constexpr Key kAimSensitivity{"AimSensitivity", Type::Int, "50", "aim sensitivity slider, 0..100; 50 turns at the base rate"};
constexpr Key kQuality{"Quality", Type::Int, "0", "3D view quality: 0 auto, 1 high, 2 medium, 3 low"};
constexpr Key kFrameCap{"FrameCap", Type::Int, "60", "frames a second the game holds to: 60, or 30 to save the battery"};

constexpr const char* kNoFlags = "0000000000000000000000000";

// Rows with a name above are used by the properties below; the others are written out in place and
// have no property here. A new named row must be added to this list by hand, or AllKeys will not
// show it. The two rows with a null default stand for the current time, so code that walks the
// table must check the default before reading it as text.
constexpr std::array kAllKeys{
    kSelectedLevel,
    kSelectedGun,
    kSelectedChar,
    kUnlockedLevels,
    kGrenadeCount,
    kTimeBombCount,
    kTimeBombHelp,
    kSoundStatus,
    kUnlockedGuns,
    kUnlockedChars,
    kTotalCoins,
    kAimSensitivity,
    kQuality,
    kFrameCap,
    kLastLevelWon,
    Key{"WatchVideo_Gun", Type::Int, "0", "rewarded videos watched toward unlocking gun n+1 (n: 0-based gun index)",
        true},
    Key{"WatchVideo_Char", Type::Int, "0",
        "rewarded videos watched toward unlocking character n+1 (n: 0-based character index)", true},
    Key{"LCCount", Type::Text, kNoFlags, "per-level completion counter for analytics, one character per level"},
    Key{"LFCount", Type::Text, kNoFlags, "per-level failure counter for analytics, one character per level"},
    Key{"SessionCount", Type::Int, "0", "application starts"},
    Key{"LevelsPageNavigationCount", Type::Int, "1", "visits to the levels page"},
    Key{"UpgradePageNavigationCount", Type::Int, "1", "visits to the upgrade page"},
    Key{"MenuPageNavigationCount", Type::Int, "0", "visits to the main menu"},
    Key{"IsRated", Type::Text, "false", "\"true\" once the player has rated the game"},
    Key{"UpgradeSingleItemWatch", Type::Int, "0", "1 once the watch-to-unlock offer has been used; it is not made again"},
    Key{"CurrentUpgradeIndex", Type::Int, "-1", "position in the watch-to-unlock list of the gun offered last; -1 for none"},
    Key{"Dorovodor_", Type::Int, "0", "1 once gun n has been unlocked by the watch-to-unlock offer", true},
    Key{"FacebookUsed", Type::Text, "false", "\"true\" once the Facebook button has been used"},
    Key{"YoutubeUsed", Type::Text, "false", "\"true\" once the YouTube button has been used"},
    Key{"TwitterUsed", Type::Text, "false", "\"true\" once the Twitter button has been used"},
    Key{"InstagramUsed", Type::Text, "false", "\"true\" once the Instagram button has been used"},
    Key{"ScocialBtnType", Type::Int, "0", "social button shown next"},
    Key{"IsFBShared", Type::Text, "", "written when shared on Facebook; never read"},
    Key{"DailyGiftLastTime", Type::Text, nullptr, "time the daily gift was last given; defaults to the current time"},
    Key{"OfflineEarningsLastTime", Type::Text, nullptr,
        "time offline earnings were last counted; defaults to the current time, and its absence marks a first start"},
    Key{"Stopnotification", Type::Int, "0", "1 when the player turned notifications off"},
    Key{"Notificationtimerindex", Type::Int, "0", "next notification timer to schedule"},
    Key{"LastShownMGIndex", Type::Int, "-1", "index of the last more-games entry shown; -1 for none"},
    Key{"FirstTimeUser", Type::Int, "0", "1 once the first-install analytics event has been sent"},
    Key{"GDPRConsent", Type::Int, "0", "the player's data consent answer"},
    Key{"EnableFullScreen", Type::Int, "0", "1 for full screen"},
    Key{"MyCoins", Type::Int, "100", "coin count of the kit demo scenes only"},
};

// Takes an optional minus sign and then digits, with no check for other characters, null or
// overflow, so it is fit for the defaults in the rows and not for stored text. "50" goes 5, then 5
// * 10 + 0 = 50; "-1" gives -1. It is constexpr so that the assertion below can use it.
constexpr int parseInt(const char* text) {
    bool negative = *text == '-';
    if (negative) ++text;
    int value = 0;
    for (; *text; ++text) value = value * 10 + (*text - '0');
    return negative ? -value : value;
}

// The default must sit at the middle of the slider: 50 * 2 = 100. Changing the default or the
// maximum alone stops the build here.
static_assert(parseInt(kAimSensitivity.defaultValue) * 2 == StaticVariables::_iAimSensitivityMax);

// The default is parsed from the row's text, so the number used by the game and the one shown in
// the table are the same.
int readInt(const Key& k) { return gw::Settings::GetInt(k.key, parseInt(k.defaultValue)); }
void writeInt(const Key& k, int value) { gw::Settings::SetInt(k.key, value); }
std::string readText(const Key& k) { return gw::Settings::GetString(k.key, k.defaultValue); }
void writeText(const Key& k, std::string_view value) { gw::Settings::SetString(k.key, value); }

bool isOwned(const Key& flagsKey, int id) {
    const std::string flags = readText(flagsKey);
    // Ids count from 1, so id 3 looks at index 2. The range is tested before the string is
    // indexed; an id with no flag, as in a string that is too short, counts as not owned.
    return id >= 1 && static_cast<size_t>(id) <= flags.size() && flags[id - 1] == '1';
}

// The whole string is rewritten on every change. A stored string shorter than the
// default is bad data: it is padded as locked, never cut.
void setOwned(const Key& flagsKey, int id) {
    std::string flags = readText(flagsKey);
    // A stored "101" against a default of five characters becomes "10100". Taking the larger
    // length keeps any flags beyond the default.
    flags.resize(std::max(flags.size(), std::strlen(flagsKey.defaultValue)), '0');
    // An id out of range or already owned ends here with nothing written, so the padding is saved
    // only together with a new unlock.
    if (id < 1 || static_cast<size_t>(id) > flags.size() || flags[id - 1] == '1') return;
    flags[id - 1] = '1';
    writeText(flagsKey, flags);
}

}  // namespace

// The table is constexpr data at namespace scope, so the span stays valid for the whole run.
std::span<const StaticVariables::StoredKey> StaticVariables::AllKeys() { return kAllKeys; }

// Each property is a pair of overloads: without an argument it reads, with one it writes. The
// number is not checked here; GameManager::storedLevel, for one, does its own range check.
int StaticVariables::_iSelectedLevel() { return readInt(kSelectedLevel); }
void StaticVariables::_iSelectedLevel(int value) { writeInt(kSelectedLevel, value); }
int StaticVariables::_iSelectedGun() { return readInt(kSelectedGun); }
void StaticVariables::_iSelectedGun(int value) { writeInt(kSelectedGun, value); }
int StaticVariables::_iSelectedChar() { return readInt(kSelectedChar); }
void StaticVariables::_iSelectedChar(int value) { writeInt(kSelectedChar, value); }
// A count outside 1.._iTotalLevels can only be damage; it is mended in place so the
// warning comes once.
int StaticVariables::_iUnlockedlevels() {
    const int stored = readInt(kUnlockedLevels);
    // A stored 0 becomes 1, and a number above _iTotalLevels becomes _iTotalLevels.
    const int mended = std::clamp(stored, 1, _iTotalLevels);
    if (mended != stored) {
        gw::Log::warningf("Stored {} {} is outside 1..{}; using {}", kUnlockedLevels.key, stored, _iTotalLevels, mended);
        writeInt(kUnlockedLevels, mended);
    }
    return mended;
}
// Writes the count unchecked; a value out of range is mended, with the warning, at the next read.
void StaticVariables::_iUnlockedlevels(int value) { writeInt(kUnlockedLevels, value); }
int StaticVariables::_iGrenadeCount() { return readInt(kGrenadeCount); }
void StaticVariables::_iGrenadeCount(int value) { writeInt(kGrenadeCount, value); }
int StaticVariables::_iTimeBombCount() { return readInt(kTimeBombCount); }
void StaticVariables::_iTimeBombCount(int value) { writeInt(kTimeBombCount, value); }
int StaticVariables::_iTimeBombHelp() { return readInt(kTimeBombHelp); }
void StaticVariables::_iTimeBombHelp(int value) { writeInt(kTimeBombHelp, value); }
int StaticVariables::_iSoundStatus() { return readInt(kSoundStatus); }
int StaticVariables::_iQuality() { return readInt(kQuality); }
void StaticVariables::_iQuality(int value) { writeInt(kQuality, value); }
int StaticVariables::_iFrameCap() { return readInt(kFrameCap); }
void StaticVariables::_iFrameCap(int value) { writeInt(kFrameCap, value); }
// Storing the switch does not change what is heard; SoundManager::ApplySoundStatus has to run
// afterwards to set the volume.
void StaticVariables::_iSoundStatus(int value) { writeInt(kSoundStatus, value); }
std::string StaticVariables::_sUnlockedGuns() { return readText(kUnlockedGuns); }
// Replaces the flags of all guns at once. UnlockGun is the way to add a single one, since it keeps
// the others.
void StaticVariables::_sUnlockedGuns(std::string_view value) { writeText(kUnlockedGuns, value); }
std::string StaticVariables::_sUnlockedChars() { return readText(kUnlockedChars); }
void StaticVariables::_sUnlockedChars(std::string_view value) { writeText(kUnlockedChars, value); }
int StaticVariables::_iTotalCoins() { return readInt(kTotalCoins); }
void StaticVariables::_iTotalCoins(int value) { writeInt(kTotalCoins, value); }
int StaticVariables::AddCoins(int amount) {
    // The sum is made in long long because two ints can overflow int: 2147483647 + 10 is held
    // exactly here and then cut back to 2147483647. A negative amount takes coins away, and the
    // total is not stopped at zero: 5 and -8 give -3.
    const long long sum = (long long)_iTotalCoins() + amount;
    const int total = int(std::clamp<long long>(sum, INT_MIN, INT_MAX));
    // The old total is no longer at hand, so sum - amount gives it back for the message.
    if (total != sum) gw::Log::warningf("Coins {} + {} saturate at {}", sum - amount, amount, total);
    _iTotalCoins(total);
    return total;
}
int StaticVariables::_iLastLevelWon() { return readInt(kLastLevelWon); }
void StaticVariables::_iLastLevelWon(int value) { writeInt(kLastLevelWon, value); }
int StaticVariables::_iAimSensitivity() { return readInt(kAimSensitivity); }
void StaticVariables::_iAimSensitivity(int value) { writeInt(kAimSensitivity, value); }

bool StaticVariables::IsGunUnlocked(int id) { return isOwned(kUnlockedGuns, id); }
// An id that has no flag is ignored without a message, so a caller that must know can ask
// IsGunUnlocked afterwards.
void StaticVariables::UnlockGun(int id) { setOwned(kUnlockedGuns, id); }
bool StaticVariables::IsCharUnlocked(int id) { return isOwned(kUnlockedChars, id); }
void StaticVariables::UnlockChar(int id) { setOwned(kUnlockedChars, id); }

std::string StaticVariables::SceneForLevel(int level) {
    // The pairs hold pointers, so the level lists are searched where they are and not copied.
    const std::pair<const std::vector<int>*, const char*> scenes[] = {
        {&_iOfcLvls, "Haunted School"},
        {&_iParkingLvls, "Haunted Ship"},
        {&_iRailwayLvls, "Haunted Train Station"},
    };
    // The lists are searched in the order above and the first that holds the level wins, so a
    // level entered in two lists gets the earlier scene.
    for (const auto& [levels, name] : scenes)
        if (std::ranges::find(*levels, level) != levels->end()) return name;
    // A level in none of the lists gives an empty name, which the caller has to check for before
    // loading a scene.
    return {};
}
