#include "engine/storage/Settings.h"

#include <sqlite3.h>

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <climits>
#include <cmath>
#include <ctime>
#include <memory>
#include <set>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

struct CloseDb {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using DbHandle = std::unique_ptr<sqlite3, CloseDb>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// Statements are kept for the whole session, so each use must leave them reset
// and unbound however it ends.
class StatementUse {
public:
    explicit StatementUse(const Statement& s) : s_(s.get()) {}
    ~StatementUse() {
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

    // SQLite reads a null pointer as NULL, not as an empty text.
    int bindText(int index, std::string_view text) {
        return sqlite3_bind_text64(s_, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC,
                                   SQLITE_UTF8);
    }
    int step() { return sqlite3_step(s_); }
    sqlite3_stmt* get() const { return s_; }

private:
    sqlite3_stmt* s_;
};

struct Store {
    DbHandle db;  // declared first so the statements are finalized before it closes
    Statement select;
    Statement upsert;
    fs::path path;  // empty when in memory
};

std::optional<Store> current;

// A stored value exactly as SQLite holds it, whatever its type.
struct Raw {
    int type = 0;  // 0 when absent, else SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL
    sqlite3_int64 i = 0;
    double d = 0;
    std::string bytes;  // text or blob
    bool operator==(const Raw&) const = default;
};

Raw intRaw(sqlite3_int64 v) { return {SQLITE_INTEGER, v, 0, {}}; }
Raw textRaw(std::string_view t) { return {SQLITE_TEXT, 0, 0, std::string(t)}; }

using Writes = std::vector<std::pair<std::string, Raw>>;

// While the file refuses writes, current is an in-memory store and this names the
// file and the keys that still have to reach it.
struct Unsaved {
    fs::path path;
    bool seeded = false;  // the memory store began as a copy of the file
    std::set<std::string, std::less<>> keys;
    std::chrono::steady_clock::time_point lastTry;
};
std::optional<Unsaved> unsaved;
constexpr auto kRetryEvery = std::chrono::seconds(3);

int batchDepth = 0;
Writes batchWrites;  // what the open transaction holds, to be kept if its commit fails

std::set<std::string, std::less<>> warnedKeys;  // one clamping warning per key and run

struct OpenFailure {
    int code = SQLITE_OK;
    std::string reason;
};

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value NOT NULL) WITHOUT ROWID";
constexpr const char* kSelect = "SELECT value FROM prefs WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";

// Long enough to ride out another process's checkpoint, short enough not to
// look like a hang at start-up.
constexpr int kBusyTimeoutMs = 3000;
constexpr int kRetryBusyTimeoutMs = 20;

OpenFailure failure(sqlite3* db, int code) {
    return {code, db ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
}

// Runs a statement to completion; the first column of its rows is joined into result.
std::optional<OpenFailure> query(sqlite3* db, const char* sql, std::string* result = nullptr) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Statement s(raw);
    if (rc != SQLITE_OK) return failure(db, rc);
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
        if (!result) continue;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
        if (!result->empty()) *result += "; ";
        *result += text ? text : "";
    }
    if (rc != SQLITE_DONE) return failure(db, rc);
    return std::nullopt;
}

void rollBack(sqlite3* db) {
    if (!sqlite3_get_autocommit(db)) query(db, "ROLLBACK");
}

std::optional<OpenFailure> prepareStatements(Store& store) {
    sqlite3* db = store.db.get();
    if (auto f = query(db, kSchema)) return f;
    for (auto [sql, target] : {std::pair{kSelect, &store.select}, std::pair{kUpsert, &store.upsert}}) {
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        target->reset(raw);
        if (rc != SQLITE_OK) return failure(db, rc);
    }
    return std::nullopt;
}

// A database with tables but none of ours belongs to another program; adopting it
// would mix our keys into its data.
std::optional<OpenFailure> checkOwnership(sqlite3* db) {
    std::string ours, others;
    if (auto f = query(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", &ours))
        return f;
    if (auto f = query(db,
                       "SELECT group_concat(name, ', ') FROM sqlite_schema "
                       "WHERE name <> 'prefs' AND name NOT LIKE 'sqlite!_%' ESCAPE '!'",
                       &others))
        return f;
    if (ours == "0" && !others.empty())
        return OpenFailure{SQLITE_NOTADB, "another program's database (" + others + ")"};
    if (ours != "0") {
        sqlite3_stmt* raw = nullptr;
        const int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM prefs LIMIT 0", -1, &raw, nullptr);
        Statement s(raw);
        if (rc != SQLITE_OK) return OpenFailure{SQLITE_NOTADB, "its prefs table is not ours (" + std::string(sqlite3_errmsg(db)) + ")"};
    }
    return std::nullopt;
}

// Opens and checks the file; any failure leaves nothing open.
std::optional<OpenFailure> openFile(const fs::path& path, Store& out, int busyTimeoutMs = kBusyTimeoutMs) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    Store store{DbHandle(raw), nullptr, nullptr, path};
    if (rc != SQLITE_OK) return failure(raw, rc);
    sqlite3* db = store.db.get();
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busyTimeoutMs);
    // Until the file has passed its checks, nothing may change it: closing must not
    // checkpoint or drop its write-ahead log, and the journal mode is set only after,
    // so a damaged or foreign database is moved aside exactly as it was found.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    std::string check;
    if (auto f = query(db, "PRAGMA quick_check(5)", &check)) return f;
    if (check != "ok") {
        std::replace(check.begin(), check.end(), '\n', ' ');
        return OpenFailure{SQLITE_CORRUPT, "integrity check: " + check};
    }
    if (auto f = checkOwnership(db)) return f;

    // WAL with synchronous=NORMAL: a commit is in the OS once the write returns, so
    // a killed process loses nothing it was told was saved; a power cut can drop
    // only the last commits since the previous sync and never damages the file.
    std::string mode;
    if (auto f = query(db, "PRAGMA journal_mode=WAL", &mode)) return f;
    if (mode != "wal")
        Log::warningf("Settings: {} stays in '{}' journal mode; writes will be slower", path.string(), mode);
    if (auto f = query(db, "PRAGMA synchronous=NORMAL")) return f;

    if (auto f = prepareStatements(store)) return f;
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    out = std::move(store);
    return std::nullopt;
}

// Only what SQLite finds wrong with the bytes of the file is damage. A full disk,
// a read-only folder, a lock or an I/O error says nothing about the file itself,
// and moving it aside would hide the player's progress.
bool isDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

fs::path withSuffix(fs::path p, const char* suffix) {
    p += suffix;
    return p;
}

constexpr const char* kAsideMark = ".corrupt-";

fs::path asideName(const fs::path& db) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    fs::path base = withSuffix(db, kAsideMark);
    base += stamp;
    // A second failure within the same second must not overwrite the first copy.
    fs::path name = base;
    std::error_code ec;
    for (int n = 2; fs::exists(name, ec); ++n) name = withSuffix(base, ("-" + std::to_string(n)).c_str());
    return name;
}

// Moves the database and its side files out of the way together; a fresh database
// must never start next to an old write-ahead log, which SQLite would replay into it.
bool moveAside(const fs::path& db, const fs::path& aside, std::string& error) {
    std::error_code ec;
    fs::rename(db, aside, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        fs::path side = withSuffix(db, suffix);
        if (!fs::exists(side, ec)) continue;
        fs::rename(side, withSuffix(aside, suffix), ec);
        if (ec) {
            error = side.string() + ": " + ec.message();
            return false;
        }
    }
    return true;
}

// Earlier copies stay until the player or support deals with them; every start says
// where they are.
void reportEarlierCopies(const fs::path& db) {
    const std::string prefix = db.filename().string() + kAsideMark;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(db.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix) && !name.ends_with("-wal") && !name.ends_with("-shm") &&
            !name.ends_with("-journal"))
            Log::infof("Settings: an earlier unusable settings file is kept at {}", entry.path().string());
    }
}

std::optional<Store> openMemory() {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    Store store{DbHandle(raw), nullptr, nullptr, {}};
    std::optional<OpenFailure> f;
    if (rc != SQLITE_OK)
        f = failure(raw, rc);
    else
        f = prepareStatements(store);
    if (f) {
        Log::errorf("Settings: cannot even open an in-memory database ({}); every read returns its default",
                    f->reason);
        return std::nullopt;
    }
    return store;
}

bool openMemoryStore() {
    current = openMemory();
    return current.has_value();
}

// Reads one value; rc is SQLITE_OK when the read itself worked.
Raw readRaw(Store& store, std::string_view key, int& rc) {
    StatementUse use(store.select);
    rc = use.bindText(1, key);
    if (rc == SQLITE_OK) rc = use.step();
    if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
        return {};
    }
    if (rc != SQLITE_ROW) return {};
    rc = SQLITE_OK;
    sqlite3_stmt* s = use.get();
    Raw r;
    r.type = sqlite3_column_type(s, 0);
    switch (r.type) {
        case SQLITE_INTEGER: r.i = sqlite3_column_int64(s, 0); break;
        case SQLITE_FLOAT: r.d = sqlite3_column_double(s, 0); break;
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const void* p = r.type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(s, 0))
                                                   : sqlite3_column_blob(s, 0);
            const auto n = static_cast<size_t>(sqlite3_column_bytes(s, 0));
            if (p) r.bytes.assign(static_cast<const char*>(p), n);
            break;
        }
        default: break;
    }
    return r;
}

int upsert(Store& store, std::string_view key, const Raw& value) {
    StatementUse use(store.upsert);
    int rc = use.bindText(1, key);
    if (rc == SQLITE_OK) {
        sqlite3_stmt* s = use.get();
        switch (value.type) {
            case SQLITE_INTEGER: rc = sqlite3_bind_int64(s, 2, value.i); break;
            case SQLITE_FLOAT: rc = sqlite3_bind_double(s, 2, value.d); break;
            case SQLITE_TEXT: rc = use.bindText(2, value.bytes); break;
            case SQLITE_BLOB: rc = sqlite3_bind_blob64(s, 2, value.bytes.data(), value.bytes.size(), SQLITE_STATIC); break;
            default: rc = SQLITE_MISMATCH; break;  // the table holds no NULL
        }
    }
    if (rc == SQLITE_OK) rc = use.step();
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Copies every stored value of another connection's database into store.
bool copyRows(sqlite3* from, Store& to) {
    std::string tables;
    if (query(from, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", &tables))
        return false;
    if (tables == "0") return true;
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(from, "SELECT key FROM prefs", -1, &raw, nullptr) != SQLITE_OK) return false;
    Statement keys(raw);
    Store source{DbHandle(nullptr), nullptr, nullptr, {}};
    if (sqlite3_prepare_v2(from, kSelect, -1, &raw, nullptr) != SQLITE_OK) return false;
    source.select.reset(raw);
    int rc;
    while ((rc = sqlite3_step(keys.get())) == SQLITE_ROW) {
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(keys.get(), 0));
        const std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(keys.get(), 0)));
        int readRc;
        const Raw value = readRaw(source, key, readRc);
        if (readRc != SQLITE_OK || upsert(to, key, value) != SQLITE_OK) return false;
    }
    return rc == SQLITE_DONE;
}

// Percent-escapes what a URI would read as its own syntax.
std::string fileUri(const fs::path& path, const char* parameters) {
    std::string uri = "file:";
    for (char c : path.string()) {
        if (c == '%' || c == '?' || c == '#')
            uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        else
            uri += c;
    }
    return uri + parameters;
}

// What a file that cannot be opened for writing still gives: first a read-only
// open that sees its write-ahead log, then the main file alone.
bool seedFromFile(const fs::path& path, Store& memory) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return !ec;
    for (const char* parameters : {"?mode=ro", "?immutable=1"}) {
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(fileUri(path, parameters).c_str(), &raw,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
        DbHandle db(raw);
        if (rc == SQLITE_OK && copyRows(raw, memory)) return true;
    }
    return false;
}

// Carries on in memory from what the file held (from file when it is still open),
// plus writes, and remembers what has to reach the file once it takes writes again.
void keepInMemory(std::optional<Store> file, const fs::path& path, const std::string& reason, const Writes& writes) {
    if (file) rollBack(file->db.get());
    current.reset();
    std::optional<Store> memory = openMemory();
    if (!memory) return;
    const bool seeded = file ? copyRows(file->db.get(), *memory) : seedFromFile(path, *memory);
    file.reset();
    Unsaved state{path, seeded, {}, std::chrono::steady_clock::now()};
    for (const auto& [key, value] : writes)
        if (upsert(*memory, key, value) == SQLITE_OK) state.keys.insert(key);
    current = std::move(memory);
    unsaved = std::move(state);
    Log::warningf("Settings: cannot save to {} ({}); progress is kept in memory and saved once the file takes writes",
                  path.string(), reason);
    if (!seeded)
        Log::warningf("Settings: {} cannot be read either; what is not in memory reads as its default, and once the "
                      "file can be used its values win and this run's differing ones are kept beside them as '<key>.bad'",
                      path.string());
}

// The first free "<key>.bad" name, so an earlier bad value is never overwritten.
std::string asideKey(Store& store, std::string_view key) {
    std::string name = std::string(key) + ".bad";
    for (int n = 2;; ++n) {
        int rc;
        if (readRaw(store, name, rc).type == 0 || rc != SQLITE_OK) return name;
        name = std::string(key) + ".bad" + std::to_string(n);
    }
}

// Writes what waits in memory to the file in one transaction. A retry in the middle
// of play must not wait out another process's lock; flush and close may.
bool retrySaving(bool patient) {
    if (!unsaved) return true;
    if (batchDepth > 0 || !current) return false;
    unsaved->lastTry = std::chrono::steady_clock::now();
    std::error_code ec;
    fs::create_directories(unsaved->path.parent_path(), ec);
    Store file;
    if (auto f = openFile(unsaved->path, file, patient ? kBusyTimeoutMs : kRetryBusyTimeoutMs)) {
        Log::tracef("Settings: {} still refuses writes: {}", unsaved->path.string(), f->reason);
        return false;
    }
    sqlite3* db = file.db.get();
    if (sqlite3_db_readonly(db, "main") == 1 || query(db, "BEGIN IMMEDIATE")) return false;
    bool ok = true;
    for (const std::string& key : unsaved->keys) {
        int rc;
        const Raw mine = readRaw(*current, key, rc);
        if (rc != SQLITE_OK || mine.type == 0) continue;
        std::string target = key;
        if (!unsaved->seeded) {
            const Raw theirs = readRaw(file, key, rc);
            if (rc != SQLITE_OK) ok = false;
            if (theirs == mine) continue;
            if (theirs.type != 0) {
                target = asideKey(file, key);
                Log::warningf("Settings: '{}' in {} wins over this run's value, which is kept as '{}'", key,
                              unsaved->path.string(), target);
            }
        }
        if (!ok || upsert(file, target, mine) != SQLITE_OK) {
            ok = false;
            break;
        }
    }
    if (!ok || query(db, "COMMIT")) {
        rollBack(db);
        return false;
    }
    Log::infof("Settings: {} takes writes again; {} waiting change(s) saved", unsaved->path.string(),
               unsaved->keys.size());
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    current = std::move(file);
    unsaved.reset();
    return true;
}

void retryIfDue() {
    if (unsaved && batchDepth == 0 && std::chrono::steady_clock::now() - unsaved->lastTry >= kRetryEvery)
        retrySaving(false);
}

Store* active() {
    if (!current) {
        Log::warning("Settings: used while no database is open; keeping values in memory only");
        if (!openMemoryStore()) return nullptr;
    }
    retryIfDue();
    return current ? &*current : nullptr;
}

// A value too big or of a kind the table refuses says nothing about the file.
bool refusedForItsValue(int code) {
    switch (code & 0xff) {
        case SQLITE_TOOBIG:
        case SQLITE_CONSTRAINT:
        case SQLITE_MISMATCH:
        case SQLITE_RANGE: return true;
        default: return false;
    }
}

void write(std::string_view key, Raw value) {
    Store* store = active();
    if (!store) return;
    const int rc = upsert(*store, key, value);
    if (rc == SQLITE_OK) {
        if (unsaved)
            unsaved->keys.emplace(key);
        else if (batchDepth > 0)
            batchWrites.emplace_back(key, std::move(value));
        return;
    }
    const std::string reason = fmt::format("saving '{}' failed: {}", key, sqlite3_errmsg(store->db.get()));
    if (unsaved || store->path.empty() || refusedForItsValue(rc)) {
        Log::errorf("Settings: {}", reason);
        return;
    }
    Writes failed = batchDepth > 0 ? std::move(batchWrites) : Writes{};
    batchWrites.clear();
    failed.emplace_back(key, std::move(value));
    const fs::path path = store->path;
    keepInMemory(std::move(current), path, reason, failed);
}

// Reads a whole number from text: "12", " -3 ", "12.0"; nullopt for anything else.
std::optional<double> wholeNumber(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    long long i = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), i);
    if (ec == std::errc() && end == text.data() + text.size()) return static_cast<double>(i);
    double d = 0;
    auto [dend, dec] = std::from_chars(text.data(), text.data() + text.size(), d);
    if (dec != std::errc() || dend != text.data() + text.size() || !std::isfinite(d) || d != std::trunc(d))
        return std::nullopt;
    return d;
}

std::string describe(const Raw& r) {
    switch (r.type) {
        case SQLITE_INTEGER: return fmt::format("the number {}", r.i);
        case SQLITE_FLOAT: return fmt::format("the number {}", r.d);
        case SQLITE_TEXT: return fmt::format("the text '{}'", r.bytes);
        case SQLITE_BLOB: return fmt::format("{} bytes of binary data", r.bytes.size());
        default: return "no value";
    }
}

int clampToInt(std::string_view key, const Raw& stored, double v) {
    if (v >= INT_MIN && v <= INT_MAX) return static_cast<int>(v);
    const int clamped = v < 0 ? INT_MIN : INT_MAX;
    if (warnedKeys.emplace(key).second)
        Log::warningf("Settings: '{}' holds {}, beyond the range of a whole number; reading {}", key, describe(stored),
                      clamped);
    return clamped;
}

// Keeps a value no reader can use beside its key, then lets the default replace it.
template <class T>
T replaceUnreadable(std::string_view key, const Raw& stored, const char* wanted, T defaultValue, Raw replacement) {
    Settings::Batch together;
    Store* store = active();
    const std::string aside = store ? asideKey(*store, key) : std::string(key) + ".bad";
    Log::errorf("Settings: '{}' holds {}, not {}; kept it as '{}' and using the default", key, describe(stored),
                wanted, aside);
    if (stored.type != SQLITE_NULL) write(aside, stored);
    write(key, std::move(replacement));
    return defaultValue;
}

Raw fetch(std::string_view key) {
    Store* store = active();
    if (!store) return {};
    int rc;
    Raw r = readRaw(*store, key, rc);
    if (rc != SQLITE_OK) Log::errorf("Settings: reading '{}' failed: {}", key, sqlite3_errmsg(store->db.get()));
    return r;
}

}  // namespace

bool Settings::open(const fs::path& dir) {
    close();
    warnedKeys.clear();
    const fs::path path = dir / "settings.db";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        keepInMemory(std::nullopt, path, "cannot create the folder: " + ec.message(), {});
        return false;
    }

    Store store;
    auto f = openFile(path, store);
    if (f && isDamage(f->code) && fs::exists(path, ec)) {
        const fs::path aside = asideName(path);
        std::string moveError;
        if (!moveAside(path, aside, moveError)) {
            keepInMemory(std::nullopt, path, f->reason + "; moving it aside failed: " + moveError, {});
            return false;
        }
        Log::errorf("Settings: {} is unusable ({}); moved it to {} and starting with fresh settings", path.string(),
                    f->reason, aside.string());
        f = openFile(path, store);
    }
    if (f) {
        keepInMemory(std::nullopt, path, f->reason, {});
        return false;
    }
    if (sqlite3_db_readonly(store.db.get(), "main") == 1) {
        keepInMemory(std::move(store), path, "the file is read-only", {});
        return false;
    }
    current = std::move(store);
    Log::infof("Settings: using {}", path.string());
    reportEarlierCopies(path);
    return true;
}

void Settings::openInMemory() {
    close();
    openMemoryStore();
}

void Settings::close() {
    if (current && !current->path.empty() && !sqlite3_get_autocommit(current->db.get())) {
        Log::error("Settings: closed inside a batch; committing what it holds");
        Writes writes = std::move(batchWrites);
        batchWrites.clear();
        if (query(current->db.get(), "COMMIT")) {
            const fs::path path = current->path;
            keepInMemory(std::move(current), path, "the last batch could not be committed", writes);
        }
    }
    batchDepth = 0;
    batchWrites.clear();
    if (unsaved && !retrySaving(true)) {
        std::string keys;
        for (const auto& k : unsaved->keys) keys += (keys.empty() ? "'" : ", '") + k + "'";
        if (!keys.empty())
            Log::errorf("Settings: {} still refuses writes; these changes of this run are not saved: {}",
                        unsaved->path.string(), keys);
    }
    unsaved.reset();
    current.reset();
}

bool Settings::isOpen() { return current.has_value(); }

fs::path Settings::databasePath() {
    if (unsaved) return unsaved->path;
    return current ? current->path : fs::path();
}

bool Settings::degraded() { return unsaved.has_value(); }

bool Settings::flush() { return retrySaving(true); }

void Settings::tick() { retryIfDue(); }

Settings::Batch::Batch() {
    if (batchDepth++ > 0) return;
    batchWrites.clear();
    Store* store = active();
    if (!store || unsaved) return;
    if (auto f = query(store->db.get(), "BEGIN IMMEDIATE")) {
        if (store->path.empty()) {
            Log::errorf("Settings: cannot start a batch: {}", f->reason);
            return;
        }
        const fs::path path = store->path;
        keepInMemory(std::move(current), path, "cannot start a batch: " + f->reason, {});
    }
}

Settings::Batch::~Batch() {
    if (--batchDepth > 0) return;
    Writes writes = std::move(batchWrites);
    batchWrites.clear();
    if (!current) return;
    sqlite3* db = current->db.get();
    if (unsaved || sqlite3_get_autocommit(db)) {
        active();  // a retry may be due now that the batch is whole
        return;
    }
    if (auto f = query(db, "COMMIT")) {
        if (current->path.empty()) {
            Log::errorf("Settings: committing a batch failed: {}", f->reason);
            rollBack(db);
            return;
        }
        const fs::path path = current->path;
        keepInMemory(std::move(current), path, "committing a batch failed: " + f->reason, writes);
    }
}

int Settings::GetInt(std::string_view key, int defaultValue) {
    const Raw r = fetch(key);
    switch (r.type) {
        case 0: return defaultValue;
        case SQLITE_INTEGER: return clampToInt(key, r, static_cast<double>(r.i));
        case SQLITE_FLOAT:
            if (std::isfinite(r.d) && r.d == std::trunc(r.d)) return clampToInt(key, r, r.d);
            break;
        case SQLITE_TEXT:
            if (auto v = wholeNumber(r.bytes)) return clampToInt(key, r, *v);
            break;
        default: break;
    }
    return replaceUnreadable(key, r, "a whole number", defaultValue, intRaw(defaultValue));
}

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) {
    Raw r = fetch(key);
    switch (r.type) {
        case 0: return std::string(defaultValue);
        case SQLITE_TEXT: return std::move(r.bytes);
        case SQLITE_INTEGER: return std::to_string(r.i);
        case SQLITE_FLOAT:
            if (std::isfinite(r.d) && r.d == std::trunc(r.d) && std::fabs(r.d) < 1e18)
                return std::to_string(static_cast<long long>(r.d));
            if (std::isfinite(r.d)) return fmt::format("{}", r.d);
            break;
        default: break;
    }
    return replaceUnreadable(key, r, "text", std::string(defaultValue), textRaw(defaultValue));
}

void Settings::SetInt(std::string_view key, int value) { write(key, intRaw(value)); }

void Settings::SetString(std::string_view key, std::string_view value) { write(key, textRaw(value)); }

bool Settings::HasKey(std::string_view key) { return fetch(key).type != 0; }

std::optional<Settings::Value> Settings::Get(std::string_view key) {
    Raw r = fetch(key);
    if (r.type == SQLITE_INTEGER && r.i >= INT_MIN && r.i <= INT_MAX) return static_cast<int>(r.i);
    if (r.type == SQLITE_TEXT) return std::move(r.bytes);
    return std::nullopt;
}

}  // namespace gw
