// SQLite-backed preferences: WAL with full sync, a validated schema, a read cache.
#include "sqlite_prefs.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <thread>

namespace platform {

namespace {
namespace fs = std::filesystem;

const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, "
    "int_value INTEGER, text_value TEXT)";

// A test-only pause after each write, so that kill tests can land between two writes.
int testWriteDelayMs() {
    static int ms = [] {
        const char* v = std::getenv("SOOTH_TEST_WRITE_DELAY_MS");
        return v ? std::atoi(v) : 0;
    }();
    return ms;
}

// A test-only switch that makes transactions group nothing, to show what the kill test catches.
bool transactionsDisabledForTest() {
    static bool off = std::getenv("SOOTH_TEST_DISABLE_TRANSACTIONS") != nullptr;
    return off;
}

bool shapeIsOurs(sqlite3* db) {
    // Either no tables at all (a fresh file) or exactly our table with our columns.
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type='table'", -1, &st, nullptr) != SQLITE_OK)
        return false;
    int tables = 0;
    bool ours = false;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        ++tables;
        ours = ours || std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "prefs") == 0;
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return false;
    if (tables == 0) return true;
    if (tables != 1 || !ours) return false;
    if (sqlite3_prepare_v2(db, "SELECT key, int_value, text_value FROM prefs LIMIT 0", -1, &st, nullptr) != SQLITE_OK)
        return false;
    sqlite3_finalize(st);
    return true;
}

// Only a file that SQLite finds malformed, or that is not our database, is damaged. A full disk, an
// I/O error or a read-only place leaves a sound store, which must stay where it is.
bool isDamage(int code) {
    code &= 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

// Whether the file is sound and ours; otherwise says why, in one line, and whether it is damaged.
bool healthy(sqlite3* db, std::string& why, bool& damaged) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK) {
        why = sqlite3_errmsg(db);
        damaged = isDamage(sqlite3_errcode(db));
        return false;
    }
    int rc = sqlite3_step(st);
    bool ok = rc == SQLITE_ROW && std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok") == 0;
    if (rc != SQLITE_ROW) {
        why = sqlite3_errmsg(db);
        damaged = isDamage(rc);
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW) return false;
    if (!ok) {
        why = "it fails the integrity check";
        damaged = true;
        return false;
    }
    if (!shapeIsOurs(db)) {
        why = "it holds tables other than the preference store's";
        damaged = true;
        return false;
    }
    return true;
}

// Opens the file and prepares it; nullptr (with the reason, and whether the file itself is damaged)
// if the file is not a usable store.
sqlite3* openExisting(const std::string& path, std::string& why, bool& damaged) {
    damaged = false;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        why = db ? sqlite3_errmsg(db) : "cannot open";
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 2000);
    // Checked before anything is changed, so that a file that is not ours is set aside as it was.
    if (!healthy(db, why, damaged)) {
        sqlite3_close(db);
        return nullptr;
    }
    char* err = nullptr;
    if (sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, &err) != SQLITE_OK ||
        sqlite3_exec(db, kSchema, nullptr, nullptr, &err) != SQLITE_OK) {
        why = err ? err : sqlite3_errmsg(db);
        damaged = isDamage(sqlite3_errcode(db));
        sqlite3_free(err);
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

std::string asideName(const std::string& path) {
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &t);
    std::string base = path + ".damaged-" + stamp;
    std::string name = base;
    for (int i = 1; fs::exists(name); ++i) name = base + "-" + std::to_string(i);
    return name;
}
}  // namespace

SqlitePreferences::SqlitePreferences(sqlite3* db, std::string path, bool persistent, Warn warn)
    : db_(db), path_(std::move(path)), persistent_(persistent), warn_(std::move(warn)) {
    loadCache();
}

SqlitePreferences::~SqlitePreferences() { sqlite3_close(db_); }

std::unique_ptr<SqlitePreferences> SqlitePreferences::inMemory() {
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
    return std::unique_ptr<SqlitePreferences>(new SqlitePreferences(db, ":memory:", false, {}));
}

std::unique_ptr<SqlitePreferences> SqlitePreferences::open(const std::string& path, Warn warn) {
    auto fallback = [&](const std::string& why) {
        warn("cannot use the preference store " + path + " (" + why + "); this run keeps its entries in memory only");
        auto mem = inMemory();
        mem->warn_ = warn;
        return mem;
    };
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty() && !fs::exists(parent, ec)) {
        fs::create_directories(parent, ec);
        if (ec) return fallback(ec.message());
        ::chmod(parent.c_str(), 0700);
    }
    if (fs::is_directory(path, ec)) return fallback("it is a directory");
    bool existed = fs::exists(path, ec);
    // A device or a pipe is no store of ours to set aside: think of --prefs /dev/null.
    if (existed && !fs::is_regular_file(path, ec)) return fallback("it is not a regular file");
    mode_t old = ::umask(077);
    std::string why;
    bool damaged = false;
    sqlite3* db = openExisting(path, why, damaged);
    if (!db && existed && damaged) {
        // Damaged or foreign: keep it for inspection, start afresh.
        std::string aside = asideName(path);
        fs::rename(path, aside, ec);
        if (ec) {
            ::umask(old);
            return fallback(why + "; cannot move it aside: " + ec.message());
        }
        for (const char* suffix : {"-wal", "-shm"}) fs::rename(path + suffix, aside + suffix, ec);
        warn("the preference store " + path + " is damaged (" + why + "); moved it to " + aside +
             " and started a fresh one");
        db = openExisting(path, why, damaged);
    }
    ::umask(old);
    if (!db) return fallback(why);
    ::chmod(path.c_str(), 0600);
    return std::unique_ptr<SqlitePreferences>(new SqlitePreferences(db, path, true, std::move(warn)));
}

void SqlitePreferences::loadCache() {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, int_value, text_value FROM prefs", -1, &st, nullptr) != SQLITE_OK) return;
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::string key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (sqlite3_column_type(st, 2) != SQLITE_NULL)
            cache_[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
        else
            cache_[key] = static_cast<int>(sqlite3_column_int64(st, 1));
    }
    sqlite3_finalize(st);
}

bool SqlitePreferences::hasKey(const std::string& key) const { return cache_.count(key) > 0; }

int SqlitePreferences::getInt(const std::string& key) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return 0;
    auto* v = std::get_if<int>(&it->second);
    return v ? *v : 0;
}

std::string SqlitePreferences::getString(const std::string& key) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return {};
    auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string();
}

void SqlitePreferences::setInt(const std::string& key, int value) { write(key, value); }
void SqlitePreferences::setString(const std::string& key, const std::string& value) { write(key, value); }

void SqlitePreferences::write(const std::string& key, const Value& value) {
    cache_[key] = value;
    sqlite3_stmt* st = nullptr;
    const char* sql = "INSERT INTO prefs(key, int_value, text_value) VALUES(?1, ?2, ?3) "
                      "ON CONFLICT(key) DO UPDATE SET int_value = ?2, text_value = ?3";
    if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK) return reportWriteFailure(sqlite3_errmsg(db_));
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (auto* i = std::get_if<int>(&value)) {
        sqlite3_bind_int64(st, 2, *i);
        sqlite3_bind_null(st, 3);
    } else {
        const auto& s = std::get<std::string>(value);
        sqlite3_bind_null(st, 2);
        sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) reportWriteFailure(sqlite3_errmsg(db_));
    if (int ms = testWriteDelayMs()) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool SqlitePreferences::exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) == SQLITE_OK) return true;
    reportWriteFailure(err ? err : sqlite3_errmsg(db_));
    sqlite3_free(err);
    return false;
}

void SqlitePreferences::reportWriteFailure(const std::string& what) {
    if (writeFailureReported_ || !warn_) return;
    writeFailureReported_ = true;
    warn_("cannot write to the preference store " + path_ + " (" + what + "); entries of this run may not be kept");
}

void SqlitePreferences::save() {
    if (persistent_ && !inTransaction_) sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

void SqlitePreferences::beginTransaction() {
    if (inTransaction_ || transactionsDisabledForTest()) return;
    beforeTransaction_ = cache_;
    inTransaction_ = exec("BEGIN IMMEDIATE");
}

void SqlitePreferences::commitTransaction() {
    if (!inTransaction_) return;
    inTransaction_ = false;
    if (!exec("COMMIT")) {
        exec("ROLLBACK");
    }
}

void SqlitePreferences::rollbackTransaction() {
    if (!inTransaction_) return;
    inTransaction_ = false;
    exec("ROLLBACK");
    cache_ = beforeTransaction_;
}

}  // namespace platform
