#include "engine/storage/Settings.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <ctime>
#include <memory>
#include <system_error>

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
    int bindInt(int index, int value) { return sqlite3_bind_int(s_, index, value); }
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

// Opens and checks the file; any failure leaves nothing open.
std::optional<OpenFailure> openFile(const fs::path& path, Store& out) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    Store store{DbHandle(raw), nullptr, nullptr, path};
    if (rc != SQLITE_OK) return failure(raw, rc);
    sqlite3* db = store.db.get();
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Until the file has passed its checks, closing must not checkpoint or drop its
    // write-ahead log: a damaged database is moved aside exactly as it was found.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // WAL with synchronous=NORMAL: a commit is in the OS once the write returns, so
    // a killed process loses nothing it was told was saved; a power cut can drop
    // only the last commits since the previous sync and never damages the file.
    std::string mode;
    if (auto f = query(db, "PRAGMA journal_mode=WAL", &mode)) return f;
    if (mode != "wal")
        Log::warningf("Settings: {} stays in '{}' journal mode; writes will be slower", path.string(), mode);
    if (auto f = query(db, "PRAGMA synchronous=NORMAL")) return f;

    std::string check;
    if (auto f = query(db, "PRAGMA quick_check(5)", &check)) return f;
    if (check != "ok") {
        std::replace(check.begin(), check.end(), '\n', ' ');
        return OpenFailure{SQLITE_CORRUPT, "integrity check: " + check};
    }

    if (auto f = prepareStatements(store)) return f;
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    if (sqlite3_db_readonly(db, "main") == 1)
        Log::errorf("Settings: {} is read-only; progress will not be kept", path.string());
    out = std::move(store);
    return std::nullopt;
}

// Locks, a full disk or a read-only folder say nothing about the file itself, so
// they must never get it moved aside.
bool blamesFile(int code) {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_FULL:
        case SQLITE_READONLY:
        case SQLITE_INTERRUPT: return false;
        default: return true;
    }
}

fs::path withSuffix(fs::path p, const char* suffix) {
    p += suffix;
    return p;
}

fs::path asideName(const fs::path& db) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    fs::path base = withSuffix(db, ".corrupt-");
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

bool openMemoryStore() {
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
        return false;
    }
    current = std::move(store);
    return true;
}

bool fallBackToMemory(const fs::path& path, const std::string& reason) {
    Log::errorf("Settings: cannot use {} ({}); progress will not be kept this session", path.string(), reason);
    openMemoryStore();
    return false;
}

Store* active() {
    if (!current) {
        Log::warning("Settings: used while no database is open; keeping values in memory only");
        if (!openMemoryStore()) return nullptr;
    }
    return &*current;
}

struct Row {
    bool found = false;
    std::optional<Settings::Value> value;  // empty for types the game never writes
};

Row fetch(std::string_view key) {
    Store* store = active();
    if (!store) return {};
    StatementUse use(store->select);
    int rc = use.bindText(1, key);
    if (rc == SQLITE_OK) rc = use.step();
    if (rc == SQLITE_DONE) return {};
    if (rc != SQLITE_ROW) {
        Log::errorf("Settings: reading '{}' failed: {}", key, sqlite3_errmsg(store->db.get()));
        return {};
    }
    sqlite3_stmt* s = use.get();
    switch (sqlite3_column_type(s, 0)) {
        case SQLITE_INTEGER: {
            sqlite3_int64 v = sqlite3_column_int64(s, 0);
            if (v < INT_MIN || v > INT_MAX) return {true, std::nullopt};
            return {true, static_cast<int>(v)};
        }
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            return {true, std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, 0)))};
        }
        default: return {true, std::nullopt};
    }
}

template <class Bind>
void write(std::string_view key, Bind&& bindValue) {
    Store* store = active();
    if (!store) return;
    StatementUse use(store->upsert);
    int rc = use.bindText(1, key);
    if (rc == SQLITE_OK) rc = bindValue(use);
    if (rc == SQLITE_OK) rc = use.step();
    if (rc != SQLITE_DONE) Log::errorf("Settings: saving '{}' failed: {}", key, sqlite3_errmsg(store->db.get()));
}

}  // namespace

bool Settings::open(const fs::path& dir) {
    close();
    const fs::path path = dir / "settings.db";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return fallBackToMemory(path, "cannot create folder: " + ec.message());

    Store store;
    auto f = openFile(path, store);
    if (f && blamesFile(f->code) && fs::exists(path, ec)) {
        const fs::path aside = asideName(path);
        std::string moveError;
        if (!moveAside(path, aside, moveError))
            return fallBackToMemory(path, f->reason + "; moving it aside failed: " + moveError);
        Log::errorf("Settings: {} is unusable ({}); moved it to {} and starting with fresh settings", path.string(),
                    f->reason, aside.string());
        f = openFile(path, store);
    }
    if (f) return fallBackToMemory(path, f->reason);
    current = std::move(store);
    Log::infof("Settings: using {}", path.string());
    return true;
}

void Settings::openInMemory() {
    close();
    openMemoryStore();
}

void Settings::close() { current.reset(); }

bool Settings::isOpen() { return current.has_value(); }

fs::path Settings::databasePath() { return current ? current->path : fs::path(); }

int Settings::GetInt(std::string_view key, int defaultValue) {
    auto v = fetch(key).value;
    const int* i = v ? std::get_if<int>(&*v) : nullptr;
    return i ? *i : defaultValue;
}

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) {
    auto v = fetch(key).value;
    std::string* s = v ? std::get_if<std::string>(&*v) : nullptr;
    return s ? std::move(*s) : std::string(defaultValue);
}

void Settings::SetInt(std::string_view key, int value) {
    write(key, [value](StatementUse& use) { return use.bindInt(2, value); });
}

void Settings::SetString(std::string_view key, std::string_view value) {
    write(key, [value](StatementUse& use) { return use.bindText(2, value); });
}

bool Settings::HasKey(std::string_view key) { return fetch(key).found; }

std::optional<Settings::Value> Settings::Get(std::string_view key) { return fetch(key).value; }

}  // namespace gw
