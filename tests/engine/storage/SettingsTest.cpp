/*
 * Tests the persistent settings, a key and value table named prefs in an SQLite file, against
 * values of another type, damaged files, other processes and disks that refuse to work. A typical
 * test closes Settings, changes the file through raw bytes or a second connection, opens it again
 * and reads back. Settings is one global store, so it has to be closed between tests. Two rules
 * recur: data that cannot be read is set aside, never dropped, and writes that the disk refuses
 * stay in memory until a flush, an engine frame or close can save them.
 */
#include "engine/storage/Settings.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsSystem.h"
#include "tests/support/FaultyDisk.h"
#include "tests/support/RawDatabase.h"
#include "tests/support/TempDir.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

// Reads the bytes unchanged. A file that does not exist gives an empty string, which the test of
// the side files relies on.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file. The temporary stream is flushed and closed at the end of the statement,
// so the bytes are in place when this returns.
void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Captured lines pile up until they are cleared, so a test that wants an exact count clears the
// log just before the step it measures.
int countLogLines(LogLevel level) {
    int n = 0;
    for (const auto& line : Log::captured()) n += line.level == level;
    return n;
}

// Settings on a database in a folder the test knows, so it can damage or lock the file.
class SettingsOnDisk : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Settings::open(dir_.path())); }
    void TearDown() override { Settings::close(); }

    fs::path db() const { return dir_.path() / "settings.db"; }

    // Closing first makes the reads that follow come from the file, not from anything kept in
    // memory.
    void reopen() {
        Settings::close();
        ASSERT_TRUE(Settings::open(dir_.path()));
    }

    // Lists the folder before removing anything, because it is unspecified whether a directory
    // iterator sees changes made while it runs. Callers close Settings first, so no open database
    // is deleted.
    void clearFolder() const {
        const std::vector<fs::directory_entry> entries(fs::directory_iterator(dir_.path()), {});
        for (const auto& e : entries) fs::remove_all(e.path());
    }

    // Finds databases set aside as damaged. The pattern has to match the whole name, so a "-wal"
    // file that moved along with a database is not counted as a second copy.
    std::vector<fs::path> movedAside() const {
        static const std::regex name(R"(settings\.db\.corrupt-\d{8}-\d{6}(-\d+)?)");
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir_.path()))
            if (std::regex_match(entry.path().filename().string(), name)) found.push_back(entry.path());
        return found;
    }

    // gtest builds a new fixture for each test, so each gets its own folder. It is removed after
    // TearDown has closed the database in it.
    test::TempDir dir_;
};

// --- Values ----------------------------------------------------------------

const int kInts[] = {0, 1, -1, 42, INT_MAX, INT_MIN};

// Texts that break careless quoting, parameter binding or length handling. The explicit length 10
// keeps the text with the zero byte whole (3 + 1 + 6); the bare literal would end after "nul". One
// literal is split before "ber" because b and e are hex digits and would be taken into the escape.
const std::string kTexts[] = {
    "",
    "plain",
    "it's \"quoted\"",
    "'; DROP TABLE prefs; --",
    "?1 :name @x $y",
    "line one\nline two\ttab",
    "Gr\xC3\xA4" "ber \xE5\xA2\x93",
    std::string("nul\0inside", 10),
    std::string(100000, 'z'),
};

const std::string kKeys[] = {"SelectedLevel", "key'with\"quotes", "'); DELETE FROM prefs; --", "", "k\xC3\xA9y"};

TEST_F(SettingsOnDisk, values_read_back_verbatim_and_survive_reopen) {
    for (const auto& key : kKeys) {
        for (int v : kInts) {
            Settings::SetInt(key, v);
            // The default 7 is not among the stored numbers, so a lost write cannot pass for a
            // good read.
            EXPECT_EQ(Settings::GetInt(key, 7), v) << "key " << key;
        }
    }
    for (size_t i = 0; i < std::size(kTexts); ++i) {
        Settings::SetString("text" + std::to_string(i), kTexts[i]);
        EXPECT_EQ(Settings::GetString("text" + std::to_string(i), "default"), kTexts[i]) << "text #" << i;
    }

    reopen();
    // INT_MIN comes last in kInts, so it is what the loop left in each key.
    for (const auto& key : kKeys) EXPECT_EQ(Settings::GetInt(key, 7), INT_MIN) << "key " << key;
    for (size_t i = 0; i < std::size(kTexts); ++i) {
        auto stored = Settings::Get("text" + std::to_string(i));
        ASSERT_TRUE(stored.has_value()) << "text #" << i;
        // Compares the typed value, so a text that came back as a number would fail as well.
        EXPECT_EQ(*stored, Settings::Value(kTexts[i])) << "text #" << i;
    }
    // The hostile texts must not have touched the table.
    EXPECT_EQ(Settings::GetInt("SelectedLevel", 7), INT_MIN);
}

TEST_F(SettingsOnDisk, absent_keys_give_their_defaults) {
    EXPECT_EQ(Settings::GetInt("Missing", 13), 13);
    EXPECT_EQ(Settings::GetString("Missing", "fallback"), "fallback");
    EXPECT_FALSE(Settings::HasKey("Missing"));
    EXPECT_FALSE(Settings::Get("Missing").has_value());
    // A read never stores its default.
    EXPECT_FALSE(Settings::HasKey("Missing"));
}

// A value stored as SQL would hold it, read with the other type.
struct ForeignValue {
    const char* stored;  // SQL literal
    int asInt;           // what GetInt("k", 7) reads
    bool clamped;        // with a warning
    bool keptAside;      // unreadable: kept as "k.bad", replaced by 7
};

// Text that holds a whole number is read, with a sign, blanks around it or a zero fraction.
// Numbers beyond the range of int are clamped to the nearer end, as 3000000000 is to INT_MAX.
// Anything else counts as unreadable, including 12.5, which would lose its half, and "12abc", of
// which only a part is a number.
const ForeignValue kForeignValues[] = {
    {"'5000'", 5000, false, false},
    {"' -12 '", -12, false, false},
    {"'+8'", 8, false, false},
    {"'5000.0'", 5000, false, false},
    {"5000.0", 5000, false, false},
    {"3000000000", INT_MAX, true, false},
    {"-3000000000", INT_MIN, true, false},
    {"'99999999999999999999'", INT_MAX, true, false},
    {"1e300", INT_MAX, true, false},
    {"'abc'", 7, false, true},
    {"''", 7, false, true},
    {"'12abc'", 7, false, true},
    {"'0x10'", 7, false, true},
    {"'nan'", 7, false, true},
    {"'inf'", 7, false, true},
    {"12.5", 7, false, true},
    {"X'00FF'", 7, false, true},
};

TEST_F(SettingsOnDisk, a_number_stored_with_another_type_is_read_not_replaced) {
    for (const auto& c : kForeignValues) {
        SCOPED_TRACE(c.stored);
        Settings::close();
        clearFolder();
        // Opened and closed once just to create the prefs table that the INSERT below needs.
        ASSERT_TRUE(Settings::open(dir_.path()));
        Settings::close();
        test::executeSql(db(), std::string("INSERT INTO prefs VALUES('k', ") + c.stored + ")");
        // Taken from the file and not from the case, because SQLite may write a value differently
        // from the way it was typed, as with 1e300.
        const std::string literal = test::storedLiteral(db(), "k");
        ASSERT_TRUE(Settings::open(dir_.path()));
        Log::clearCaptured();

        EXPECT_EQ(Settings::GetInt("k", 7), c.asInt);
        // After an unreadable value the first read has stored 7 in its place, so the second finds
        // a good number and logs no further error.
        EXPECT_EQ(Settings::GetInt("k", 7), c.asInt);
        EXPECT_EQ(countLogLines(LogLevel::Warning), c.clamped ? 1 : 0) << "one warning per key, not per read";
        EXPECT_EQ(countLogLines(LogLevel::Error), c.keptAside ? 1 : 0);
        Settings::close();
        if (c.keptAside) {
            EXPECT_EQ(test::storedLiteral(db(), "k.bad"), literal);
            EXPECT_EQ(test::storedLiteral(db(), "k"), "7");
        } else {
            EXPECT_EQ(test::storedLiteral(db(), "k"), literal) << "a read must not rewrite a readable value";
            EXPECT_EQ(test::storedLiteral(db(), "k.bad"), "");
        }
        ASSERT_TRUE(Settings::open(dir_.path()));
    }
}

TEST_F(SettingsOnDisk, text_reads_numbers_as_their_decimal_text) {
    const std::pair<const char*, const char*> cases[] = {
        {"12", "12"}, {"-3000000000", "-3000000000"}, {"5000.0", "5000"}, {"2.5", "2.5"}, {"'text'", "text"}};
    for (const auto& [stored, text] : cases) {
        Settings::close();
        // REPLACE, because from the second case on the key already has a row.
        test::executeSql(db(), std::string("REPLACE INTO prefs VALUES('k', ") + stored + ")");
        ASSERT_TRUE(Settings::open(dir_.path()));
        EXPECT_EQ(Settings::GetString("k", "d"), text) << stored;
    }
    EXPECT_EQ(countLogLines(LogLevel::Error), 0);
}

TEST_F(SettingsOnDisk, unreadable_values_are_each_kept_before_the_default_replaces_them) {
    // Two different blobs under one key: the first is kept as "name.bad", and the second must take
    // "name.bad2" so as not to overwrite it.
    for (const char* junk : {"X'01'", "X'02'"}) {
        Settings::close();
        test::executeSql(db(), std::string("REPLACE INTO prefs VALUES('name', ") + junk + ")");
        ASSERT_TRUE(Settings::open(dir_.path()));
        Log::clearCaptured();
        EXPECT_EQ(Settings::GetString("name", "d"), "d");
        EXPECT_TRUE(Log::capturedContains("'name'"));
        // Asking with another default tells a stored "d" from a default that is merely handed
        // back.
        EXPECT_EQ(Settings::GetString("name", "other"), "d") << "the default was stored in its place";
    }
    Settings::close();
    EXPECT_EQ(test::storedLiteral(db(), "name.bad"), "X'01'");
    EXPECT_EQ(test::storedLiteral(db(), "name.bad2"), "X'02'");
}

TEST_F(SettingsOnDisk, null_view_is_stored_as_empty_text) {
    // The view has a null data pointer, and SQLite binds a null text pointer as NULL, not as an
    // empty text.
    Settings::SetString("empty", std::string_view{});
    EXPECT_EQ(Settings::Get("empty"), Settings::Value(std::string()));
    EXPECT_EQ(countLogLines(LogLevel::Error), 0);
}

// --- Opening ----------------------------------------------------------------

TEST_F(SettingsOnDisk, opens_in_wal_mode_at_the_given_path) {
    EXPECT_EQ(Settings::databasePath(), db());
    Settings::SetInt("k", 1);
    // In this mode SQLite keeps recent writes in a "-wal" file beside the database while a
    // connection is open, so the file's presence shows that the mode took effect.
    EXPECT_TRUE(fs::exists(fs::path(db()) += "-wal"));
    EXPECT_FALSE(Log::capturedContains("journal mode"));
}

TEST(Settings, open_creates_missing_folders) {
    test::TempDir dir;
    const fs::path nested = dir.path() / "a" / "b";
    ASSERT_TRUE(Settings::open(nested));
    EXPECT_EQ(Settings::databasePath(), nested / "settings.db");
    EXPECT_TRUE(fs::exists(nested / "settings.db"));
    Settings::close();
}

TEST(Settings, folder_that_cannot_be_created_keeps_progress_in_memory_until_it_can) {
    test::TempDir dir;
    // A plain file where a folder is needed stops the folder from being made even for root, which
    // permission bits would not.
    writeFile(dir.path() / "file", "not a folder");
    Log::clearCaptured();

    const fs::path folder = dir.path() / "file" / "sub";
    EXPECT_FALSE(Settings::open(folder));
    EXPECT_TRUE(Log::capturedContains("progress is kept in memory"));
    EXPECT_TRUE(Settings::degraded());
    EXPECT_EQ(Settings::databasePath(), folder / "settings.db");
    Settings::SetInt("k", 3);
    EXPECT_EQ(Settings::GetInt("k", 0), 3);
    EXPECT_FALSE(Settings::flush());

    fs::remove(dir.path() / "file");
    // With the obstacle gone, flush creates the folders and the database and writes the 3 that was
    // waiting in memory. The check goes through a second connection, so it sees the file and not
    // the memory.
    EXPECT_TRUE(Settings::flush());
    EXPECT_FALSE(Settings::degraded());
    EXPECT_EQ(test::storedLiteral(folder / "settings.db", "k"), "3");
    Settings::close();
}

TEST(Settings, in_memory_keeps_nothing_on_disk) {
    Settings::openInMemory();
    EXPECT_TRUE(Settings::isOpen());
    EXPECT_TRUE(Settings::databasePath().empty());
    Settings::SetString("k", "v");
    EXPECT_EQ(Settings::GetString("k", ""), "v");
    // Opening in memory again starts an empty store, so the value from before is gone.
    Settings::openInMemory();
    EXPECT_FALSE(Settings::HasKey("k"));
    EXPECT_EQ(countLogLines(LogLevel::Warning), 0);
}

TEST(Settings, use_without_open_warns_once_and_keeps_values_in_memory) {
    Settings::close();
    EXPECT_FALSE(Settings::isOpen());
    Log::clearCaptured();

    // The first use opens a store in memory and warns. The two calls after it find that store, so
    // the count stays at one.
    EXPECT_EQ(Settings::GetInt("k", 4), 4);
    Settings::SetInt("k", 9);
    EXPECT_EQ(Settings::GetInt("k", 4), 9);
    EXPECT_TRUE(Settings::isOpen());
    EXPECT_TRUE(Settings::databasePath().empty());
    EXPECT_EQ(countLogLines(LogLevel::Warning), 1);
}

// --- Damaged files ------------------------------------------------------------

// Fills a database with enough rows to span many pages, then closes it so
// everything is in the main file.
void writeManyPages(const fs::path& dir) {
    ASSERT_TRUE(Settings::open(dir));
    // 400 texts of 200 bytes are 80,000 bytes, about 20 pages of 4096, well over the 10 that
    // overwriteMiddlePage asks for.
    for (int i = 0; i < 400; ++i) Settings::SetString("row" + std::to_string(i), std::string(200, 'a' + i % 26));
    Settings::close();
}

std::string overwriteMiddlePage(std::string bytes) {
    // SQLite's header holds the page size at offset 16 as two bytes, high byte first: 0x10 0x00 is
    // 4096. The casts keep a byte of 0x80 or more from turning negative.
    const size_t pageSize = (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
    const size_t pages = bytes.size() / pageSize;
    EXPECT_GE(pages, 10u);
    // The header and the first pages stay intact, so the file still looks like a database and the
    // damage shows only when the middle page is read.
    for (size_t i = 0; i < pageSize; ++i) bytes[(pages / 2) * pageSize + i] = static_cast<char>(0xA5 ^ i);
    return bytes;
}

// A page that no table uses is only found by a full check of the file.
std::string addUnusedPage(std::string bytes) {
    const size_t pageSize = (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
    const uint32_t pages = static_cast<uint32_t>(bytes.size() / pageSize) + 1;
    // The header holds the number of pages at offset 28 as four bytes, high byte first. For 20
    // pages it now says 21, written 00 00 00 15 in hex, and one page of zeros is added to match,
    // so the size itself gives nothing away.
    for (int i = 0; i < 4; ++i) bytes[28 + i] = static_cast<char>(pages >> (8 * (3 - i)));
    return bytes + std::string(pageSize, '\0');
}

// Bytes of a database made by sql in another connection, left in SQLite's default
// (rollback) journal mode, as another program or an older build leaves it.
std::string databaseMadeBy(const std::string& sql) {
    test::TempDir dir;
    const fs::path p = dir.path() / "other.db";
    test::executeSql(p, sql);
    // The bytes are copied into the result before the destructor of dir removes the folder.
    return readFile(p);
}

struct Damage {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture. It gets the bytes of a
    // healthy database, which the cases that build their own file ignore.
    std::string (*damage)(std::string realDatabase);
};

// SQLite's header is 100 bytes long, which is why one case keeps only that much and another blanks
// just that much. The last two cases are sound SQLite files, but without a prefs table of the
// expected shape they are set aside as well.
const Damage kDamages[] = {
    {"garbage", [](std::string) { return std::string(8192, '\x5A') + "not sqlite"; }},
    {"header only", [](std::string db) { return db.substr(0, 100); }},
    {"overwritten page", overwriteMiddlePage},
    {"unused page", addUnusedPage},
    {"truncated", [](std::string db) { return db.substr(0, db.size() / 2 + 1000); }},
    {"zeroed header", [](std::string db) { return std::string(100, '\0') + db.substr(100); }},
    {"overwritten page of a rollback-journal file",
     [](std::string) {
         // The recursive query counts i from 0 to 399, and 100 random bytes make 200 hex digits,
         // so this table has about as many pages as the one from writeManyPages.
         return overwriteMiddlePage(databaseMadeBy(
             "CREATE TABLE prefs(key TEXT PRIMARY KEY, value NOT NULL) WITHOUT ROWID;"
             "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 399) "
             "INSERT INTO prefs SELECT 'row' || i, hex(randomblob(100)) FROM n"));
     }},
    {"another program's database",
     [](std::string) { return databaseMadeBy("CREATE TABLE contacts(name TEXT); INSERT INTO contacts VALUES('Ann')"); }},
    {"a prefs table of another program",
     [](std::string) { return databaseMadeBy("CREATE TABLE prefs(id INTEGER, colour TEXT); INSERT INTO prefs VALUES(1, 'red')"); }},
};

TEST_F(SettingsOnDisk, damaged_database_is_moved_aside_and_replaced) {
    for (const auto& d : kDamages) {
        SCOPED_TRACE(d.name);
        Settings::close();
        clearFolder();
        writeManyPages(dir_.path());
        // writeManyPages has closed the database, so the main file holds all the rows and can be
        // damaged as plain bytes.
        const std::string damaged = d.damage(readFile(db()));
        writeFile(db(), damaged);
        Log::clearCaptured();

        ASSERT_TRUE(Settings::open(dir_.path()));
        EXPECT_TRUE(Log::capturedContains(db().string()));
        EXPECT_EQ(countLogLines(LogLevel::Error), 1);
        const auto aside = movedAside();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readFile(aside[0]), damaged) << "set aside exactly as found";
        EXPECT_TRUE(Log::capturedContains(aside[0].string()));

        // The new database starts empty: no rows are carried over, even when a single page was
        // bad.
        EXPECT_FALSE(Settings::HasKey("row1"));
        Settings::SetInt("fresh", 1);
        // Cleared so that the path of the copy has to be logged again by the reopen itself.
        Log::clearCaptured();
        reopen();
        EXPECT_EQ(Settings::GetInt("fresh", 0), 1);
        EXPECT_TRUE(movedAside().size() == 1) << "fresh database was taken for damaged";
        EXPECT_TRUE(Log::capturedContains(aside[0].string())) << "every start says where the copy is";
    }
}

TEST_F(SettingsOnDisk, empty_file_is_a_fresh_database_not_damage) {
    Settings::close();
    fs::remove(db());
    writeFile(db(), "");
    reopen();
    EXPECT_TRUE(movedAside().empty());
    EXPECT_EQ(countLogLines(LogLevel::Error), 0);
}

TEST_F(SettingsOnDisk, side_files_move_with_the_database) {
    Settings::close();
    writeFile(db(), "garbage that is not a database, long enough to have a header......................");
    // SQLite finds the log by the database's name, so one left behind would be taken as belonging
    // to the new file.
    const fs::path wal = fs::path(db()) += "-wal";
    writeFile(wal, "stale log");
    ASSERT_TRUE(Settings::open(dir_.path()));

    const auto aside = movedAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readFile(fs::path(aside[0]) += "-wal"), "stale log");
    // The new database may have a log of its own or none yet; a missing file reads as empty, and
    // both pass.
    EXPECT_NE(readFile(wal), "stale log");
}

TEST_F(SettingsOnDisk, repeated_damage_keeps_every_copy) {
    // Both rounds can fall within the same second, when the time in the name is equal and only the
    // number after it keeps the copies apart.
    for (const char* junk : {"first junk file that is no database", "second junk file that is no database"}) {
        Settings::close();
        writeFile(db(), junk);
        ASSERT_TRUE(Settings::open(dir_.path()));
    }
    std::vector<std::string> contents;
    for (const auto& p : movedAside()) contents.push_back(readFile(p));
    // A directory is listed in no particular order.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first junk file that is no database",
                                                  "second junk file that is no database"}));
}

// The same fault as the faulty disk's "unreadable", through the real file system.
TEST_F(SettingsOnDisk, unreadable_database_stays_where_it_is) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads any file";
    Settings::SetInt("k", 1);
    Settings::close();
    ASSERT_EQ(chmod(db().c_str(), 0), 0);

    // A file that may not be read is not proof of damage, so it is left in place and the run goes
    // on in memory.
    EXPECT_FALSE(Settings::open(dir_.path()));
    EXPECT_TRUE(movedAside().empty());
    EXPECT_TRUE(Settings::degraded());
    EXPECT_TRUE(Log::capturedContains(db().string()));
    // With the permission back, the value stored before must still be there, which shows that the
    // failed start did not touch the file.
    ASSERT_EQ(chmod(db().c_str(), 0600), 0);
    reopen();
    EXPECT_EQ(Settings::GetInt("k", 0), 1);
}

// --- Other processes ----------------------------------------------------------

// Reads one whole int from the pipe; false at end of stream.
bool readInt(int fd, int& out) {
    char* p = reinterpret_cast<char*>(&out);
    size_t got = 0;
    while (got < sizeof out) {
        ssize_t n = ::read(fd, p + got, sizeof out - got);
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

// Child side of the crash test: writes ever larger values until killed and reports
// each one on the pipe only after both writes of it have returned.
[[noreturn]] void writeUntilKilled(const fs::path& dir, int ackFd, bool together) {
    Settings::open(dir);
    // Goes on from the stored counter, because the rounds share one database and the values must
    // keep growing from one to the next.
    for (int v = Settings::GetInt("Counter", 0) + 1;; ++v) {
        {
            // The batch ends with this inner scope, before the value goes to the pipe, so an
            // acknowledged value has been committed.
            std::optional<Settings::Batch> batch;
            if (together) batch.emplace();
            Settings::SetInt("Counter", v);
            Settings::SetString("CounterText", "value " + std::to_string(v));
        }
        // An int is far below the size up to which a pipe takes a write whole, so the kill cannot
        // leave half of one. _exit skips the exit handlers that the child inherited from the test
        // program.
        if (::write(ackFd, &v, sizeof v) != sizeof v) _exit(1);
    }
}

TEST_F(SettingsOnDisk, killed_writer_loses_no_acknowledged_value) {
    for (auto [killAfter, together] : {std::pair{1, false}, {7, true}, {60, false}, {333, true}, {1500, false}, {1500, true}}) {
        SCOPED_TRACE("killed after " + std::to_string(killAfter) + " acknowledgements" + (together ? " of batches" : ""));
        // Closed before the fork, because an open SQLite connection must not be carried into a
        // child process.
        Settings::close();
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            writeUntilKilled(dir_.path(), fds[1], together);
        }
        ::close(fds[1]);
        // The parent has just closed its own write end, so the pipe ends when the child dies.
        // Without that, the loop after the kill would wait for ever.
        int lastAck = 0;
        for (int seen = 0, v; seen < killAfter && readInt(fds[0], v); ++seen) lastAck = v;
        kill(child, SIGKILL);
        // Values still in the pipe were acknowledged before the kill.
        for (int v; readInt(fds[0], v);) lastAck = v;
        ::close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // A child that gave up on a failed write would exit with a code and not by this signal,
        // and the round would prove nothing.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer ended on its own";

        Log::clearCaptured();
        ASSERT_TRUE(Settings::open(dir_.path()));
        EXPECT_TRUE(movedAside().empty());
        EXPECT_FALSE(Log::capturedContains("corrupt"));
        EXPECT_EQ(countLogLines(LogLevel::Error), 0);
        // At most the one write after the last acknowledgement can have landed too.
        const int stored = Settings::GetInt("Counter", 0);
        // If 60 was the last value read, the file may hold 60, or 61 when the kill came between
        // the write and its report.
        EXPECT_GE(stored, lastAck);
        EXPECT_LE(stored, lastAck + 1);
        // The counter is written before the text, so without a batch the kill can leave 61 beside
        // "value 60". A batch must never show that.
        const std::string text = Settings::GetString("CounterText", "");
        if (together)
            EXPECT_EQ(text, "value " + std::to_string(stored)) << "a batch was saved in part";
        else
            EXPECT_TRUE(text == "value " + std::to_string(stored) || text == "value " + std::to_string(stored - 1))
                << text << " beside " << stored;
    }
}

// Holds the write locks SQLite checks before reading, as a second copy of the game
// in the middle of a write would, for holdMs; the pipe tells when they are held.
pid_t lockInChild(const fs::path& db, int holdMs, int readyFd) {
    // These locks belong to a process and never conflict within one, so they have to be taken by a
    // child to stand in the way of this process.
    pid_t child = fork();
    if (child != 0) return child;
    int fd = ::open(db.c_str(), O_RDWR);
    struct flock lock{};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0x40000000;  // SQLite's lock bytes: pending, reserved and the shared range
    // One pending byte, one reserved byte and 510 shared ones make 512.
    lock.l_len = 512;
    char ok = fd >= 0 && fcntl(fd, F_SETLK, &lock) == 0 ? 1 : 0;
    if (::write(readyFd, &ok, 1) != 1) _exit(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
    // The locks go when the process ends, so the first case frees the database after its 300 ms.
    _exit(0);
}

struct LockCase {
    const char* name;
    int holdMs;
    bool opens;
};

TEST_F(SettingsOnDisk, locked_database_is_waited_for_and_never_taken_for_damaged) {
    // In the second case the lock outlasts the time that open is willing to wait. The child is
    // killed as soon as open has returned, so the test does not take the full minute.
    const LockCase cases[] = {{"released soon", 300, true}, {"held past the wait", 60000, false}};
    Settings::SetInt("k", 5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Settings::close();
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = lockInChild(db(), c.holdMs, fds[1]);
        ASSERT_GE(child, 0);
        char ok = 0;
        // Waits for the child's report, so that open cannot run before the locks are held.
        ASSERT_EQ(::read(fds[0], &ok, 1), 1);
        ASSERT_EQ(ok, 1) << "child could not lock the database";
        Log::clearCaptured();

        EXPECT_EQ(Settings::open(dir_.path()), c.opens);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        ::close(fds[0]);
        ::close(fds[1]);

        EXPECT_TRUE(movedAside().empty());
        EXPECT_EQ(Log::capturedContains("progress is kept in memory"), !c.opens);
        // With the lock gone, the file opens as usual and holds the value from before.
        reopen();
        EXPECT_EQ(Settings::GetInt("k", 0), 5);
    }
}

// --- Faults that are not damage -------------------------------------------------

using Fault = test::FaultyDisk::Fault;

struct FaultCase {
    const char* name;
    Fault fault;
    bool atStart;      // there when the game starts, else it comes while playing
    bool runWins;      // the run read the file, so its writes win at the next start
    bool savedAtClose; // lifted only in time for close, else found by a retry
};

const FaultCase kFaults[] = {
    {"disk full at start", Fault::Full, true, true, false},
    {"disk full while playing", Fault::Full, false, true, true},
    {"read-only at start", Fault::ReadOnly, true, true, true},
    {"read-only while playing", Fault::ReadOnly, false, true, false},
    {"no permission to read at start", Fault::Unreadable, true, false, false},
    {"I/O errors at start", Fault::IoError, true, false, true},
    // Nothing more can be read to carry on from, so the file's values win.
    {"I/O errors while playing", Fault::IoError, false, false, false},
};

const std::string kGunsBefore = "11000000000000000000";
const std::string kGunsAfter = "11100000000000000000";

// The progress of earlier runs.
void storeEarlierProgress(const fs::path& dir) {
    ASSERT_TRUE(Settings::open(dir));
    // The batch lasts until the function returns, so the three values are committed together
    // before the caller closes Settings.
    Settings::Batch progress;
    Settings::SetInt("TotalCoins", 5000);
    Settings::SetInt("Unlockedlevels", 7);
    Settings::SetString("UnlockedGuns", kGunsBefore);
}

// One win and one purchase of this run; returns what they were acknowledged as.
std::vector<std::pair<std::string, Settings::Value>> playARun() {
    // The new values build on what can be read now. With the file readable that gives 5250 coins
    // and level 8; when it was unreadable from the start, the defaults give 250 and 2, which must
    // not replace the real progress.
    const int coins = Settings::GetInt("TotalCoins", 0);
    const int levels = Settings::GetInt("Unlockedlevels", 1);
    {
        Settings::Batch win;
        Settings::SetInt("Unlockedlevels", levels + 1);
        Settings::SetInt("TotalCoins", coins + 250);
    }
    // Written outside the batch, so that both a grouped and a single write meet the fault.
    Settings::SetString("UnlockedGuns", kGunsAfter);
    return {{"Unlockedlevels", levels + 1}, {"TotalCoins", coins + 250}, {"UnlockedGuns", kGunsAfter}};
}

// Get returns an optional, which compares unequal to any value when the key is absent.
bool holds(const std::string& key, const Settings::Value& v) { return Settings::Get(key) == v; }

// Every acknowledged write of every fault must be readable at the next start, and
// no healthy file may be taken for damaged. When the run could not go on reading
// the file, the file's earlier values win and the run's are
// kept beside them as "<key>.bad", so both are still there.
TEST_F(SettingsOnDisk, a_disk_that_refuses_writes_loses_no_acknowledged_write_and_sets_no_file_aside) {
    int acknowledged = 0, lost = 0, setAside = 0;
    for (const auto& c : kFaults) {
        SCOPED_TRACE(c.name);
        Settings::close();
        clearFolder();
        storeEarlierProgress(dir_.path());
        Settings::close();
        // Taken while Settings is closed, to show later that a start which met the fault left the
        // file byte for byte as it was.
        const std::string before = readFile(db());
        test::FaultyDisk disk;
        Log::clearCaptured();
        if (c.atStart) {
            disk.set(c.fault);
            EXPECT_FALSE(Settings::open(dir_.path()));
        } else {
            ASSERT_TRUE(Settings::open(dir_.path()));
            disk.set(c.fault);
        }
        // A disk that only refuses writes still gives the 5000 from the file; one that cannot be
        // read gives the default.
        if (c.atStart) EXPECT_EQ(Settings::GetInt("TotalCoins", 0), c.runWins ? 5000 : 0);

        const auto written = playARun();
        acknowledged += 3 + 3;  // the earlier run's and this one's
        EXPECT_TRUE(Settings::degraded());
        EXPECT_TRUE(Log::capturedContains("progress is kept in memory"));
        EXPECT_TRUE(Log::capturedContains(db().string()));
        for (const auto& [key, v] : written) EXPECT_TRUE(holds(key, v)) << key << " was not kept for this run";
        EXPECT_FALSE(Settings::flush());
        setAside += static_cast<int>(movedAside().size());
        if (c.atStart) EXPECT_EQ(readFile(db()), before) << "the file was changed while it refused writes";

        disk.set(Fault::None);
        // In the other cases no flush is called, so the close that follows has to save the waiting
        // writes by itself.
        if (!c.savedAtClose) {
            EXPECT_TRUE(Settings::flush());
            EXPECT_FALSE(Settings::degraded());
        }
        Settings::close();
        Log::clearCaptured();
        ASSERT_TRUE(Settings::open(dir_.path()));
        EXPECT_EQ(countLogLines(LogLevel::Error), 0);
        setAside += static_cast<int>(movedAside().size());

        const std::vector<std::pair<std::string, Settings::Value>> earlier = {
            {"Unlockedlevels", 7}, {"TotalCoins", 5000}, {"UnlockedGuns", kGunsBefore}};
        for (size_t i = 0; i < written.size(); ++i) {
            const std::string& key = written[i].first;
            // When the file wins after a start that could not read it, TotalCoins stays 5000 and
            // the run's 250 is found under "TotalCoins.bad".
            const bool runKept = c.runWins ? holds(key, written[i].second) : holds(key + ".bad", written[i].second);
            // When the run wins, its values were built on the earlier ones and replace them, so
            // there is nothing more to look for.
            const bool earlierKept = c.runWins || holds(key, earlier[i].second);
            EXPECT_TRUE(runKept) << key << " of this run is lost";
            EXPECT_TRUE(earlierKept) << key << " of the earlier run is lost";
            lost += !runKept + !earlierKept;
        }
    }
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(setAside, 0);
    // Properties go into gtest's report; seven faults with six writes each make 42 acknowledged
    // writes.
    RecordProperty("acknowledged_writes", acknowledged);
    RecordProperty("acknowledged_writes_lost", lost);
    RecordProperty("healthy_files_set_aside", setAside);
}

// A purchase: coins and the ownership flag. The disk fills after 0, 1 or 2 commits;
// written one by one they split at 1, as a batch never.
TEST_F(SettingsOnDisk, a_batch_reaches_the_file_whole_or_not_at_all) {
    test::FaultyDisk disk;
    // Opens the connection after the faulty disk exists, an order that the other tests with a
    // FaultyDisk keep too.
    reopen();
    for (bool together : {false, true}) {
        for (int commits : {0, 1, 2}) {
            SCOPED_TRACE(fmt::format("{} after {} commits", together ? "batch" : "one by one", commits));
            Settings::SetInt("TotalCoins", 1000);
            Settings::SetString("UnlockedGuns", kGunsBefore);
            // A round has to start with nothing waiting, or writes left from the previous one
            // would use up some of the allowed commits.
            ASSERT_FALSE(Settings::degraded());
            // A batch is a single commit, so 0 allowed commits save neither value and 1 or 2 save
            // both.
            disk.fillAfterCommits(commits);
            {
                std::optional<Settings::Batch> purchase;
                if (together) purchase.emplace();
                Settings::SetInt("TotalCoins", 300);
                Settings::SetString("UnlockedGuns", kGunsAfter);
                EXPECT_EQ(Settings::GetInt("TotalCoins", 0), 300) << "writes read back at once";
            }
            // Read through a second connection, because Settings would answer with the waiting
            // value from memory whether or not it had reached the file.
            const bool coinsSaved = test::storedLiteral(db(), "TotalCoins") == "300";
            const bool gunSaved = test::storedLiteral(db(), "UnlockedGuns") == "'" + kGunsAfter + "'";
            if (together || commits != 1)
                EXPECT_EQ(coinsSaved, gunSaved) << "saved in part";
            else
                EXPECT_TRUE(coinsSaved && !gunSaved) << "the disk did not fill between the two commits";
            EXPECT_EQ(Settings::GetString("UnlockedGuns", ""), kGunsAfter);

            disk.set(Fault::None);
            EXPECT_TRUE(Settings::flush());
            EXPECT_EQ(test::storedLiteral(db(), "TotalCoins"), "300");
            EXPECT_EQ(test::storedLiteral(db(), "UnlockedGuns"), "'" + kGunsAfter + "'");
        }
    }
}

// The game never calls flush, and a level may touch no setting for minutes: the
// engine's frames alone must find that the file takes writes again.
TEST_F(SettingsOnDisk, waiting_writes_are_retried_every_few_seconds_of_frames) {
    test::FaultyDisk disk;
    reopen();
    Engine engine;
    engine.addSystem<SettingsSystem>();
    disk.set(Fault::Full);
    Settings::SetInt("TotalCoins", 120);
    ASSERT_TRUE(Settings::degraded());
    // The disk works again from here, but nothing calls flush, so only the frames below can get
    // the value saved.
    disk.set(Fault::None);
    const auto start = std::chrono::steady_clock::now();
    // The retry depends on real time passing, so the loop sleeps between frames. It ends with the
    // first retry that succeeds and gives up after 10 s.
    while (Settings::degraded() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        engine.frame();
    }
    EXPECT_FALSE(Settings::degraded());
    EXPECT_EQ(test::storedLiteral(db(), "TotalCoins"), "120");
}

TEST_F(SettingsOnDisk, a_file_that_never_takes_writes_again_is_kept_and_the_log_names_what_was_not_saved) {
    // Saved while the disk still works, so the file holds 5000 when the faults begin.
    Settings::SetInt("TotalCoins", 5000);
    test::FaultyDisk disk;
    reopen();
    disk.set(Fault::Full);
    Settings::SetInt("TotalCoins", 5100);
    Log::clearCaptured();
    // The 5100 cannot be written and the memory that holds it goes with the close, so the error
    // naming the key is the one trace it leaves.
    Settings::close();
    EXPECT_TRUE(Log::capturedContains("'TotalCoins'"));
    EXPECT_EQ(countLogLines(LogLevel::Error), 1);

    disk.set(Fault::None);
    ASSERT_TRUE(Settings::open(dir_.path()));
    // The file keeps its last saved value, and a full disk is no reason to set it aside.
    EXPECT_EQ(Settings::GetInt("TotalCoins", 0), 5000);
    EXPECT_TRUE(movedAside().empty());
}

}  // namespace
}  // namespace gw
