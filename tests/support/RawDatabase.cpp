/*
 * Opens a separate SQLite connection for each call and closes it again, so nothing is held between
 * calls and results come from the database, not from the store's own memory.
 */
#include "tests/support/RawDatabase.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace gw::test {

void executeSql(const std::filesystem::path& db, const std::string& sql) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &raw), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, &error);
    // EXPECT rather than ASSERT, so the message is freed and the connection closed even after a
    // failure.
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "") << " in " << sql;
    sqlite3_free(error);
    sqlite3_close(raw);
}

std::string storedLiteral(const std::filesystem::path& db, const std::string& key) {
    sqlite3* raw = nullptr;
    std::string out;
    // A file that won't open, a missing table and a missing key all give an empty string.
    if (sqlite3_open_v2(db.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(raw, "SELECT quote(value) FROM prefs WHERE key = ?1", -1, &s, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (sqlite3_step(s) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        }
        // Must come before the close, which refuses while a statement is open; a null statement is
        // harmless.
        sqlite3_finalize(s);
    }
    sqlite3_close(raw);
    return out;
}

std::vector<std::string> storedLiterals(const std::filesystem::path& db, const std::vector<std::string>& keys) {
    std::vector<std::string> out;
    // Results keep the order of keys, with an empty string for an absent one.
    for (const auto& key : keys) out.push_back(storedLiteral(db, key));
    return out;
}

}  // namespace gw::test
