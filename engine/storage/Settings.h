#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace gw {

// The game's persistent preferences: integer and text values by key, kept in
// DIR/settings.db. Every read names its default, so a missing or damaged value
// never stops the game; failures are logged and never thrown. Main thread only.
class Settings {
public:
    using Value = std::variant<int, std::string>;

    // Opens DIR/settings.db, creating DIR and the database as needed. Only a file
    // SQLite finds corrupt or not a database, or another program's database, is
    // moved aside exactly as found, as settings.db.corrupt-YYYYMMDD-HHMMSS (with its
    // -wal/-shm), and replaced by a fresh one; the log names where it went. A file
    // that cannot be written (full disk, permissions, locks, I/O errors) stays where
    // it is: the settings are kept in memory, starting from what the file could still
    // give, and saved to it as soon as a retry succeeds (see degraded()). If the file
    // could not be read either, its values win once it can be used, and this run's
    // differing ones are kept beside them as "<key>.bad". Returns false when the file
    // cannot take writes now.
    static bool open(const std::filesystem::path& dir);
    static void openInMemory();
    // Saves what is still waiting for the file, if it can. After close, the next
    // access opens an in-memory database (with a warning).
    static void close();
    static bool isOpen();
    // The file in use, also while its writes wait in memory; empty for an in-memory
    // store or when closed.
    static std::filesystem::path databasePath();

    // True while changes wait in memory because the file refuses writes; they are
    // retried every few seconds (by tick() and on use), by flush() and at close.
    static bool degraded();
    // Tries now to save what waits; true when nothing is left waiting.
    static bool flush();
    // Tries to save what waits when the last try was a few seconds ago; cheap
    // enough for every frame.
    static void tick();

    // Everything written while one is alive is committed together when the outermost
    // one ends, so an event that changes several keys is saved whole or not at all.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    // A value stored with another type is read when it holds a whole number (text
    // "12", real 12.0); beyond int range it is clamped with a warning. Anything else
    // is logged, kept as "<key>.bad" and replaced by the default.
    static int GetInt(std::string_view key, int defaultValue);
    // A stored number reads as its decimal text; anything else that is not text is
    // logged, kept as "<key>.bad" and replaced by the default.
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    static void SetInt(std::string_view key, int value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    // The stored value as it is, whatever its type; nullopt when absent or unreadable.
    static std::optional<Value> Get(std::string_view key);
};

}  // namespace gw
