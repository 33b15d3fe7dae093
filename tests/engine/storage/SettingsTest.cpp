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
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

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

    void reopen() {
        Settings::close();
        ASSERT_TRUE(Settings::open(dir_.path()));
    }

    void clearFolder() const {
        const std::vector<fs::directory_entry> entries(fs::directory_iterator(dir_.path()), {});
        for (const auto& e : entries) fs::remove_all(e.path());
    }

    std::vector<fs::path> movedAside() const {
        static const std::regex name(R"(settings\.db\.corrupt-\d{8}-\d{6}(-\d+)?)");
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir_.path()))
            if (std::regex_match(entry.path().filename().string(), name)) found.push_back(entry.path());
        return found;
    }

    test::TempDir dir_;
};

// --- Values ----------------------------------------------------------------

const int kInts[] = {0, 1, -1, 42, INT_MAX, INT_MIN};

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
            EXPECT_EQ(Settings::GetInt(key, 7), v) << "key " << key;
        }
    }
    for (size_t i = 0; i < std::size(kTexts); ++i) {
        Settings::SetString("text" + std::to_string(i), kTexts[i]);
        EXPECT_EQ(Settings::GetString("text" + std::to_string(i), "default"), kTexts[i]) << "text #" << i;
    }

    reopen();
    for (const auto& key : kKeys) EXPECT_EQ(Settings::GetInt(key, 7), INT_MIN) << "key " << key;
    for (size_t i = 0; i < std::size(kTexts); ++i) {
        auto stored = Settings::Get("text" + std::to_string(i));
        ASSERT_TRUE(stored.has_value()) << "text #" << i;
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

TEST_F(SettingsOnDisk, types_are_kept_apart) {
    Settings::SetString("k", "12");
    EXPECT_EQ(Settings::GetInt("k", 7), 7);
    EXPECT_TRUE(Settings::HasKey("k"));
    EXPECT_EQ(Settings::Get("k"), Settings::Value(std::string("12")));

    Settings::SetInt("k", 5);
    EXPECT_EQ(Settings::GetString("k", "d"), "d");
    EXPECT_EQ(Settings::Get("k"), Settings::Value(5));

    Settings::SetString("k", "back to text");
    EXPECT_EQ(Settings::GetString("k", "d"), "back to text");
}

TEST_F(SettingsOnDisk, null_view_is_stored_as_empty_text) {
    Settings::SetString("empty", std::string_view{});
    EXPECT_EQ(Settings::Get("empty"), Settings::Value(std::string()));
    EXPECT_EQ(countLogLines(LogLevel::Error), 0);
}

// --- Opening ----------------------------------------------------------------

TEST_F(SettingsOnDisk, opens_in_wal_mode_at_the_given_path) {
    EXPECT_EQ(Settings::databasePath(), db());
    Settings::SetInt("k", 1);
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

TEST(Settings, folder_that_cannot_be_created_falls_back_to_memory) {
    test::TempDir dir;
    writeFile(dir.path() / "file", "not a folder");
    Log::clearCaptured();

    EXPECT_FALSE(Settings::open(dir.path() / "file" / "sub"));
    EXPECT_TRUE(Log::capturedContains("progress will not be kept"));
    EXPECT_TRUE(Settings::isOpen());
    EXPECT_TRUE(Settings::databasePath().empty());
    Settings::SetInt("k", 3);
    EXPECT_EQ(Settings::GetInt("k", 0), 3);
    Settings::close();
}

TEST(Settings, in_memory_keeps_nothing_on_disk) {
    Settings::openInMemory();
    EXPECT_TRUE(Settings::isOpen());
    EXPECT_TRUE(Settings::databasePath().empty());
    Settings::SetString("k", "v");
    EXPECT_EQ(Settings::GetString("k", ""), "v");
    Settings::openInMemory();
    EXPECT_FALSE(Settings::HasKey("k"));
    EXPECT_EQ(countLogLines(LogLevel::Warning), 0);
}

TEST(Settings, use_without_open_warns_once_and_keeps_values_in_memory) {
    Settings::close();
    EXPECT_FALSE(Settings::isOpen());
    Log::clearCaptured();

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
    for (int i = 0; i < 400; ++i) Settings::SetString("row" + std::to_string(i), std::string(200, 'a' + i % 26));
    Settings::close();
}

std::string overwriteMiddlePage(std::string bytes) {
    const size_t pageSize = (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
    const size_t pages = bytes.size() / pageSize;
    EXPECT_GE(pages, 10u);
    for (size_t i = 0; i < pageSize; ++i) bytes[(pages / 2) * pageSize + i] = static_cast<char>(0xA5 ^ i);
    return bytes;
}

// A page that no table uses is only found by a full check of the file.
std::string addUnusedPage(std::string bytes) {
    const size_t pageSize = (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
    const uint32_t pages = static_cast<uint32_t>(bytes.size() / pageSize) + 1;
    for (int i = 0; i < 4; ++i) bytes[28 + i] = static_cast<char>(pages >> (8 * (3 - i)));
    return bytes + std::string(pageSize, '\0');
}

struct Damage {
    const char* name;
    std::string (*damage)(std::string realDatabase);
};

const Damage kDamages[] = {
    {"garbage", [](std::string) { return std::string(8192, '\x5A') + "not sqlite"; }},
    {"header only", [](std::string db) { return db.substr(0, 100); }},
    {"overwritten page", overwriteMiddlePage},
    {"unused page", addUnusedPage},
    {"truncated", [](std::string db) { return db.substr(0, db.size() / 2 + 1000); }},
    {"zeroed header", [](std::string db) { return std::string(100, '\0') + db.substr(100); }},
};

TEST_F(SettingsOnDisk, damaged_database_is_moved_aside_and_replaced) {
    for (const auto& d : kDamages) {
        SCOPED_TRACE(d.name);
        Settings::close();
        clearFolder();
        writeManyPages(dir_.path());
        const std::string damaged = d.damage(readFile(db()));
        writeFile(db(), damaged);
        Log::clearCaptured();

        ASSERT_TRUE(Settings::open(dir_.path()));
        EXPECT_TRUE(Log::capturedContains(db().string()));
        EXPECT_EQ(countLogLines(LogLevel::Error), 1);
        const auto aside = movedAside();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readFile(aside[0]), damaged);

        EXPECT_FALSE(Settings::HasKey("row1"));
        Settings::SetInt("fresh", 1);
        reopen();
        EXPECT_EQ(Settings::GetInt("fresh", 0), 1);
        EXPECT_TRUE(movedAside().size() == 1) << "fresh database was taken for damaged";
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
    const fs::path wal = fs::path(db()) += "-wal";
    writeFile(wal, "stale log");
    ASSERT_TRUE(Settings::open(dir_.path()));

    const auto aside = movedAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readFile(fs::path(aside[0]) += "-wal"), "stale log");
    EXPECT_NE(readFile(wal), "stale log");
}

TEST_F(SettingsOnDisk, repeated_damage_keeps_every_copy) {
    for (const char* junk : {"first junk file that is no database", "second junk file that is no database"}) {
        Settings::close();
        writeFile(db(), junk);
        ASSERT_TRUE(Settings::open(dir_.path()));
    }
    std::vector<std::string> contents;
    for (const auto& p : movedAside()) contents.push_back(readFile(p));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first junk file that is no database",
                                                  "second junk file that is no database"}));
}

TEST_F(SettingsOnDisk, unreadable_database_is_moved_aside) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads any file";
    Settings::SetInt("k", 1);
    Settings::close();
    ASSERT_EQ(chmod(db().c_str(), 0), 0);

    ASSERT_TRUE(Settings::open(dir_.path()));
    const auto aside = movedAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(Log::capturedContains(db().string()));
    EXPECT_EQ(Settings::GetInt("k", 0), 0);
    chmod(aside[0].c_str(), 0600);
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
[[noreturn]] void writeUntilKilled(const fs::path& dir, int ackFd) {
    Settings::open(dir);
    for (int v = Settings::GetInt("Counter", 0) + 1;; ++v) {
        Settings::SetInt("Counter", v);
        Settings::SetString("CounterText", "value " + std::to_string(v));
        if (::write(ackFd, &v, sizeof v) != sizeof v) _exit(1);
    }
}

TEST_F(SettingsOnDisk, killed_writer_loses_no_acknowledged_value) {
    for (int killAfter : {1, 7, 60, 333, 1500}) {
        SCOPED_TRACE("killed after " + std::to_string(killAfter) + " acknowledgements");
        Settings::close();
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            writeUntilKilled(dir_.path(), fds[1]);
        }
        ::close(fds[1]);
        int lastAck = 0;
        for (int seen = 0, v; seen < killAfter && readInt(fds[0], v); ++seen) lastAck = v;
        kill(child, SIGKILL);
        // Values still in the pipe were acknowledged before the kill.
        for (int v; readInt(fds[0], v);) lastAck = v;
        ::close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer ended on its own";

        Log::clearCaptured();
        ASSERT_TRUE(Settings::open(dir_.path()));
        EXPECT_TRUE(movedAside().empty());
        EXPECT_FALSE(Log::capturedContains("corrupt"));
        EXPECT_EQ(countLogLines(LogLevel::Error), 0);
        // At most the one write after the last acknowledgement can have landed too.
        const int stored = Settings::GetInt("Counter", 0);
        EXPECT_GE(stored, lastAck);
        EXPECT_LE(stored, lastAck + 1);
        const std::string text = Settings::GetString("CounterText", "");
        EXPECT_TRUE(text == "value " + std::to_string(stored) || text == "value " + std::to_string(stored - 1))
            << text << " beside " << stored;
    }
}

// Holds the write locks SQLite checks before reading, as a second copy of the game
// in the middle of a write would, for holdMs; the pipe tells when they are held.
pid_t lockInChild(const fs::path& db, int holdMs, int readyFd) {
    pid_t child = fork();
    if (child != 0) return child;
    int fd = ::open(db.c_str(), O_RDWR);
    struct flock lock{};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0x40000000;  // SQLite's lock bytes: pending, reserved and the shared range
    lock.l_len = 512;
    char ok = fd >= 0 && fcntl(fd, F_SETLK, &lock) == 0 ? 1 : 0;
    if (::write(readyFd, &ok, 1) != 1) _exit(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
    _exit(0);
}

struct LockCase {
    const char* name;
    int holdMs;
    bool opens;
};

TEST_F(SettingsOnDisk, locked_database_is_waited_for_and_never_taken_for_damaged) {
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
        ASSERT_EQ(::read(fds[0], &ok, 1), 1);
        ASSERT_EQ(ok, 1) << "child could not lock the database";
        Log::clearCaptured();

        EXPECT_EQ(Settings::open(dir_.path()), c.opens);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        ::close(fds[0]);
        ::close(fds[1]);

        EXPECT_TRUE(movedAside().empty());
        EXPECT_EQ(Log::capturedContains("progress will not be kept"), !c.opens);
        reopen();
        EXPECT_EQ(Settings::GetInt("k", 0), 5);
    }
}

}  // namespace
}  // namespace gw
