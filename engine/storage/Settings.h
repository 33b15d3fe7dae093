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

    // Opens DIR/settings.db, creating DIR and the database as needed. A file that is
    // corrupt, not a database or unreadable is reported, moved aside as
    // settings.db.corrupt-YYYYMMDD-HHMMSS (with its -wal/-shm) and replaced by a fresh
    // one. Returns false only when nothing on disk could be used; the settings then
    // live in memory for this run.
    static bool open(const std::filesystem::path& dir);
    static void openInMemory();
    // After close, the next access opens an in-memory database (with a warning).
    static void close();
    static bool isOpen();
    static std::filesystem::path databasePath();  // empty when in memory or closed

    static int GetInt(std::string_view key, int defaultValue);
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    static void SetInt(std::string_view key, int value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    // The stored value as it is, whatever its type; nullopt when absent or unreadable.
    static std::optional<Value> Get(std::string_view key);
};

}  // namespace gw
