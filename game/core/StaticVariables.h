#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// The player's progress and the game-wide constants. Every property reads or
// writes the settings store on each call; nothing is cached, so a write is seen
// by the very next read and survives a crash.
class StaticVariables {
public:
    // One persistent key of the game. A composed key is the prefix in `key`
    // followed by a decimal index, e.g. "WatchVideo_Gun0".
    struct StoredKey {
        enum class Type { Int, Text };
        const char* key;
        Type type;
        const char* defaultValue;  // nullptr: computed when read, see meaning
        const char* meaning;
        bool composed = false;
    };
    // Every key the game stores, for tools and the scenario runner.
    static std::span<const StoredKey> AllKeys();

    static int _iSelectedLevel();
    static void _iSelectedLevel(int value);
    static int _iSelectedGun();
    static void _iSelectedGun(int value);
    static int _iSelectedChar();
    static void _iSelectedChar(int value);
    static int _iUnlockedlevels();
    static void _iUnlockedlevels(int value);
    static int _iGrenadeCount();
    static void _iGrenadeCount(int value);
    static int _iTimeBombCount();
    static void _iTimeBombCount(int value);
    static int _iTimeBombHelp();
    static void _iTimeBombHelp(int value);
    static int _iSoundStatus();
    static void _iSoundStatus(int value);
    static int _iQuality();
    static void _iQuality(int value);
    static int _iFrameCap();
    static void _iFrameCap(int value);
    // One character per gun / character, '1' when owned; id n is at index n - 1.
    static std::string _sUnlockedGuns();
    static void _sUnlockedGuns(std::string_view value);
    static std::string _sUnlockedChars();
    static void _sUnlockedChars(std::string_view value);
    static int _iTotalCoins();
    static void _iTotalCoins(int value);
    // Adds to the coins, saturating at the int range instead of wrapping; returns the new total.
    static int AddCoins(int amount);
    // 1 once the last level, which opens nothing, has paid its first win.
    static int _iLastLevelWon();
    static void _iLastLevelWon(int value);
    // The aim sensitivity slider's position, 0 to _iAimSensitivityMax; the
    // default is the middle.
    static int _iAimSensitivity();
    static void _iAimSensitivity(int value);
    static constexpr int _iAimSensitivityMax = 100;

    static bool IsGunUnlocked(int id);
    static void UnlockGun(int id);
    static bool IsCharUnlocked(int id);
    static void UnlockChar(int id);

    // The scene a level is played in; empty for a level outside the game.
    static std::string SceneForLevel(int level);

    static inline bool _bShowLS = false;
    static constexpr int _iTotalLevels = 20;
    static inline const std::vector<int> _iOfcLvls{1, 4, 7, 10, 13, 15, 18};       // Haunted School
    static inline const std::vector<int> _iParkingLvls{2, 5, 8, 11, 14, 17, 20};   // Haunted Ship
    static inline const std::vector<int> _iRailwayLvls{3, 6, 9, 12, 16, 19};       // Haunted Train Station
};
