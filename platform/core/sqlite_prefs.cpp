// SQLite-backed preferences: WAL with full sync, a validated schema, a read cache, bounded lock
// waits, and memory for the rest of the run whenever the file cannot take a write.
#include "sqlite_prefs.h"

#include "platform/prefs_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>

#include "store_aside.h"

namespace platform {

namespace {
namespace fs = std::filesystem;

const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, "
    "int_value INTEGER, text_value TEXT)";

// All the waiting for other processes one run may do; a longer lock means the run goes on in
// memory instead of stalling.
constexpr std::chrono::milliseconds kLockWait{1500};

int waitWhileBusy(void* budget, int) { return static_cast<LockWaitBudget*>(budget)->waitStep() ? 1 : 0; }

// Whether table has exactly these columns and its primary key on key alone.
bool tableIs(sqlite3* db, const std::string& table, const std::set<std::string>& expected, const std::string& key) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, ("SELECT name, pk FROM pragma_table_info('" + table + "')").c_str(), -1, &st, nullptr) !=
        SQLITE_OK)
        return false;
    std::set<std::string> columns;
    bool keyIsThePrimaryKey = false, otherKey = false;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::string name = columnText(st, 0);
        int pk = sqlite3_column_int(st, 1);
        columns.insert(name);
        if (name == key)
            keyIsThePrimaryKey = pk == 1;
        else if (pk != 0)
            otherKey = true;
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE && keyIsThePrimaryKey && !otherKey && columns == expected;
}

// Ours means: apart from SQLite's own sqlite_* tables and indexes (ANALYZE adds some), nothing
// but a real table "prefs" with exactly our columns and its primary key on "key", and beside it
// only tables keyed by one column, as the program's tables are; or nothing at all (a fresh
// file). A view, a trigger or a table without such a key could never be written.
bool shapeIsOurs(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'", -1,
                           &st, nullptr) != SQLITE_OK)
        return false;
    std::set<std::string> tables;
    bool other = false;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::string type = columnText(st, 0), name = columnText(st, 1);
        if (type == "table")
            tables.insert(name);
        else
            other = true;
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE || other) return false;
    if (tables.empty()) return true;
    if (!tables.count("prefs") || !tableIs(db, "prefs", {"key", "int_value", "text_value"}, "key")) return false;
    return std::all_of(tables.begin(), tables.end(),
                       [db](const std::string& name) { return name == "prefs" || keyedTable(db, name); });
}

// Only a file that SQLite finds malformed, or that is not our database, is damaged. A full disk, an
// I/O error, a lock or a read-only place leaves a sound store, which must stay where it is.
bool isDamage(int code) {
    code &= 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

// Whether the file is sound and ours; otherwise says why, in one line, and whether it is damaged.
// The full check, not the quick one: only it finds a key index that disagrees with its table, and
// then lookups by key miss entries and writes land beside them. It covers the entries' table, a
// few pages, and not the program's tables, which may grow by a row a day: checking them all would
// make every start slower with each day kept. A damaged row is found when it is read or written
// (the run then goes on in memory with one warning). A file without the entries' table is
// checked whole.
bool healthy(sqlite3* db, std::string& why, bool& damaged) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check(prefs)", -1, &st, nullptr) != SQLITE_OK &&
        sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &st, nullptr) != SQLITE_OK) {
        why = sqlite3_errmsg(db);
        damaged = isDamage(sqlite3_errcode(db));
        return false;
    }
    int rc = sqlite3_step(st);
    bool ok = rc == SQLITE_ROW && columnText(st, 0) == "ok";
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
        why = "it is not a preference store of this program";
        damaged = true;
        return false;
    }
    return true;
}

// Runs sql, retrying while another process holds the lock it needs: some statements (the
// journal-mode switch) return "busy" without calling the busy handler.
int execWithRetry(sqlite3* db, const char* sql, LockWaitBudget& budget) {
    int rc;
    while ((rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr)) == SQLITE_BUSY && budget.waitStep()) {
    }
    return rc;
}

// The path as an SQLite URI, every byte but the plainest percent-encoded.
std::string fileUri(const std::string& path) {
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || std::strchr("/._-~", c)) {
            uri += char(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            uri += hex;
        }
    }
    return uri;
}

// Whether a running process has the store open: SQLite holds a read lock on the journal index's
// "dead man switch" byte for as long as a connection lives.
bool inUseElsewhere(const std::string& path) {
    int fd = ::open((path + "-shm").c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 128;  // the index's lock bytes start at 120; the switch is the ninth
    lock.l_len = 1;
    bool held = ::fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

// Whether the journal holds anything SQLite would replay: a whole header of its own (magic,
// version and checksum, as SQLite checks them) followed by at least part of a frame. SQLite
// ignores any other journal, so the file is then read as if there were none.
bool journalToReplay(const std::string& path) {
    constexpr std::size_t kHeader = 32;
    unsigned char h[kHeader];
    int fd = ::open((path + "-wal").c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool read = ::fstat(fd, &st) == 0 && st.st_size > off_t(kHeader) && ::pread(fd, h, kHeader, 0) == kHeader;
    ::close(fd);
    if (!read) return false;
    auto bigEndian = [&h](std::size_t at) {
        return std::uint32_t(h[at]) << 24 | std::uint32_t(h[at + 1]) << 16 | std::uint32_t(h[at + 2]) << 8 | h[at + 3];
    };
    std::uint32_t magic = bigEndian(0);
    if ((magic & 0xFFFFFFFEu) != 0x377F0682u || bigEndian(4) != 3007000u) return false;
    // The words are summed in the byte order the magic number's last bit names.
    auto word = [&](std::size_t at) {
        std::uint32_t w = bigEndian(at);
        return (magic & 1u) ? w : __builtin_bswap32(w);
    };
    std::uint32_t s0 = 0, s1 = 0;
    for (std::size_t at = 0; at < 24; at += 8) {
        s0 += word(at) + s1;
        s1 += word(at + 4) + s0;
    }
    return s0 == bigEndian(24) && s1 == bigEndian(28);
}

// A connection that reads the store as it is and changes no byte of the file, of its journal or
// of the journal's index. With no journal to replay the file is opened immutable (nothing is
// created beside it). With one that no running process uses, the file and the journal are read through
// hard links in a private folder beside them, with an empty index of their own opened
// read-only: SQLite then reads the journal into memory and never touches the real index, which
// a reader would otherwise rebuild or mark. A journal in use is read as that process shares it.
class ReadOnlyLook {
public:
    ReadOnlyLook(const std::string& path, LockWaitBudget& budget) {
        bool journal = journalToReplay(path);
        std::string uri = fileUri(path) + (journal ? "?mode=ro" : "?immutable=1");
        if (journal && !inUseElsewhere(path) && linkPrivately(path)) uri = fileUri(linked_) + "?mode=ro&readonly_shm=1";
        if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
            sqlite3_close(db_);
            db_ = nullptr;
            return;
        }
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_busy_handler(db_, waitWhileBusy, &budget);
    }
    ~ReadOnlyLook() {
        sqlite3_close(db_);
        if (folder_.empty()) return;
        for (const char* companion : {"", "-wal", "-shm"}) ::unlink((linked_ + companion).c_str());
        ::rmdir(folder_.c_str());
    }
    ReadOnlyLook(const ReadOnlyLook&) = delete;
    ReadOnlyLook& operator=(const ReadOnlyLook&) = delete;
    sqlite3* db() const { return db_; }

private:
    // False (and nothing left behind) where the folder takes no new entries or no hard links.
    bool linkPrivately(const std::string& path) {
        fs::path parent = fs::path(path).parent_path();
        std::string pattern = ((parent.empty() ? fs::path(".") : parent) / ".sooth-look-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return false;
        folder_ = pattern;
        linked_ = folder_ + "/store";
        int index = -1;
        if (::link(path.c_str(), linked_.c_str()) == 0 &&
            ::link((path + "-wal").c_str(), (linked_ + "-wal").c_str()) == 0)
            index = ::open((linked_ + "-shm").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (index >= 0) {
            ::close(index);
            return true;
        }
        for (const char* companion : {"", "-wal", "-shm"}) ::unlink((linked_ + companion).c_str());
        ::rmdir(folder_.c_str());
        folder_.clear();
        return false;
    }

    sqlite3* db_ = nullptr;
    std::string folder_, linked_;
};

enum class Verdict { Sound, Damaged, Unknown };

// Judges an existing file through a connection that cannot change it, so that a damaged store
// is set aside exactly as it was. Unknown: the look itself failed (a lock, an I/O error), and the
// file is left to the ordinary open.
Verdict judge(const std::string& path, std::string& why, LockWaitBudget& budget) {
    ReadOnlyLook look(path, budget);
    if (!look.db()) return Verdict::Unknown;
    bool damaged = false;
    if (healthy(look.db(), why, damaged)) return Verdict::Sound;
    return damaged ? Verdict::Damaged : Verdict::Unknown;
}

// Closes a connection whose file may be set aside next: closing must not replay the journal into
// the file nor remove it.
void closeWithoutCheckpoint(sqlite3* db) {
    if (db) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db);
}

// Opens the file and prepares it; nullptr (with the reason, and whether the file itself is damaged)
// if the file is not a usable store. An existing file is judged before anything may write to it.
sqlite3* openExisting(const std::string& path, bool existed, std::string& why, bool& damaged, LockWaitBudget& budget) {
    damaged = false;
    Verdict verdict = existed ? judge(path, why, budget) : Verdict::Unknown;
    if (verdict == Verdict::Damaged) {
        damaged = true;
        return nullptr;
    }
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        why = db ? sqlite3_errmsg(db) : "cannot open";
        closeWithoutCheckpoint(db);
        return nullptr;
    }
    sqlite3_busy_handler(db, waitWhileBusy, &budget);
    // Checked before anything is changed, so that a file that is not ours is set aside as it was.
    if (verdict != Verdict::Sound && !healthy(db, why, damaged)) {
        closeWithoutCheckpoint(db);
        return nullptr;
    }
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", kSchema}) {
        if (execWithRetry(db, sql, budget) != SQLITE_OK) {
            why = sqlite3_errmsg(db);
            damaged = isDamage(sqlite3_errcode(db));
            closeWithoutCheckpoint(db);
            return nullptr;
        }
    }
    return db;
}

// Reads every entry; counts the rows without a key, which no lookup can reach.
bool readEntries(sqlite3* db, std::map<std::string, Preferences::Value>& out, int& keyless) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, int_value, text_value FROM prefs", -1, &st, nullptr) != SQLITE_OK)
        return false;
    out.clear();
    keyless = 0;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (sqlite3_column_type(st, 0) == SQLITE_NULL) {
            ++keyless;
            continue;
        }
        std::string key = columnText(st, 0);
        if (sqlite3_column_type(st, 2) != SQLITE_NULL)
            out[key] = columnText(st, 2);
        else
            out[key] = static_cast<int>(sqlite3_column_int64(st, 1));
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

// The entries of a store this run may not write, read without changing anything beside it.
void readWithoutWriting(const std::string& path, std::map<std::string, Preferences::Value>& out, MemoryTables& tables,
                        int& keyless, LockWaitBudget& budget) {
    ReadOnlyLook look(path, budget);
    if (!look.db()) return;
    if (!readEntries(look.db(), out, keyless)) out.clear();
    readTables(look.db(), tables);
}
}  // namespace

SqlitePreferences::SqlitePreferences(sqlite3* db, std::string path, Warn warn, std::unique_ptr<LockWaitBudget> budget)
    : db_(db), path_(std::move(path)), warn_(std::move(warn)), budget_(std::move(budget)) {
    if (db_) loadCache();
}

SqlitePreferences::~SqlitePreferences() {
    sqlite3_close(db_);
    sqlite3_close(reader_);
}

std::unique_ptr<SqlitePreferences> SqlitePreferences::inMemory() {
    return std::unique_ptr<SqlitePreferences>(new SqlitePreferences(nullptr, ":memory:", {}, nullptr));
}

std::unique_ptr<SqlitePreferences> SqlitePreferences::openToRead(const std::string& path, Warn warn) {
    auto store = std::unique_ptr<SqlitePreferences>(
        new SqlitePreferences(nullptr, path, std::move(warn), std::make_unique<LockWaitBudget>(kLockWait)));
    store->failureReported_ = true;
    sqlite3* db = nullptr;
    std::string uri = fileUri(path) + (journalToReplay(path) ? "?mode=ro" : "?immutable=1");
    std::string why;
    bool damaged = false;
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
        why = db ? sqlite3_errmsg(db) : "cannot open";
    } else {
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_busy_handler(db, waitWhileBusy, store->budget_.get());
        int keyless = 0;
        if (healthy(db, why, damaged) && readEntries(db, store->cache_, keyless)) {
            store->reader_ = db;
            return store;
        }
    }
    sqlite3_close(db);
    store->cache_.clear();
    if (store->warn_) store->warn_("cannot read the preference store " + path + " (" + why + ")");
    return store;
}

std::unique_ptr<SqlitePreferences> SqlitePreferences::open(const std::string& path, Warn warn) {
    auto budget = std::make_unique<LockWaitBudget>(kLockWait);
    // The run goes on in memory, starting from what the file holds when it can be read.
    auto inMemoryAfter = [&](const std::string& line, bool readFile) {
        auto mem = std::unique_ptr<SqlitePreferences>(new SqlitePreferences(nullptr, path, warn, nullptr));
        int keyless = 0;
        if (readFile) readWithoutWriting(path, mem->cache_, mem->memoryTables_, keyless, *budget);
        warn(line);
        mem->failureReported_ = true;
        return mem;
    };
    auto fallback = [&](const std::string& why, bool readFile) {
        return inMemoryAfter(
            "cannot use the preference store " + path + " (" + why + "); this run keeps its entries in memory only",
            readFile);
    };
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty() && !fs::exists(parent, ec)) {
        // A link to a folder that is gone: say so rather than "File exists" from the attempt.
        if (fs::is_symlink(parent, ec))
            return fallback("its folder " + parent.string() + " is a symbolic link to " +
                                fs::read_symlink(parent, ec).string() + ", which does not exist",
                            false);
        fs::create_directories(parent, ec);
        if (ec) return fallback(ec.message(), false);
        ::chmod(parent.c_str(), 0700);
    }
    // One start at a time judges, sets aside or creates the file.
    StoreFolderLock folderLock(parent.string(), *budget);
    struct stat st {};
    bool existed = ::stat(path.c_str(), &st) == 0;
    if (existed && S_ISDIR(st.st_mode)) return fallback("it is a directory", false);
    // A device or a pipe is no store of ours to set aside: think of --prefs /dev/null.
    if (existed && !S_ISREG(st.st_mode)) return fallback("it is not a regular file", false);
    // The owner's choice: a store made read-only is shown, never written and never made writable.
    if (existed && ((st.st_mode & S_IWUSR) == 0 || ::access(path.c_str(), W_OK) != 0))
        return inMemoryAfter("the preference store " + path +
                                 " is read-only; this run shows its entries and keeps new ones in memory only",
                             true);
    mode_t old = ::umask(077);
    std::string why;
    bool damaged = false;
    sqlite3* db = openExisting(path, existed, why, damaged, *budget);
    if (!db && existed && damaged) {
        // Damaged or foreign: keep it for inspection, start afresh.
        std::string error;
        std::string aside = setStoreAside(path, error);
        if (aside.empty()) {
            ::umask(old);
            return fallback(why + "; cannot move it aside: " + error, false);
        }
        warn("the preference store " + path + " is damaged (" + why + "); moved it to " + aside +
             " and started a fresh one");
        existed = false;
        db = openExisting(path, false, why, damaged, *budget);
    }
    ::umask(old);
    if (!db) return fallback(why, existed && !damaged);
    // Private, as a fresh store is; permissions are only ever taken away, never added.
    if (existed && (st.st_mode & 077)) ::chmod(path.c_str(), st.st_mode & 0700);
    return std::unique_ptr<SqlitePreferences>(new SqlitePreferences(db, path, std::move(warn), std::move(budget)));
}

void SqlitePreferences::loadCache() {
    int keyless = 0;
    if (!readEntries(db_, cache_, keyless)) return;
    if (keyless > 0 && !keylessReported_ && warn_) {
        keylessReported_ = true;
        warn_("the preference store " + path_ + " holds " + std::to_string(keyless) +
              (keyless == 1 ? " entry" : " entries") + " without a key; ignored");
    }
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
    if (!db_) return;
    sqlite3_stmt* st = nullptr;
    const char* sql =
        "INSERT INTO prefs(key, int_value, text_value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET int_value = ?2, text_value = ?3";
    if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK) return continueInMemory(sqlite3_errmsg(db_));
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
    if (rc != SQLITE_DONE) return continueInMemory(sqlite3_errmsg(db_));
}

void SqlitePreferences::putRow(const StoreTable& table, const StoreRow& row) {
    checkRow(table, row);
    auto inMemory = [&] { memoryTables_[table.name][row.key] = columnsOf(table, row); };
    if (!db_) return inMemory();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_exec(db_, createSql(table).c_str(), nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, upsertSql(table).c_str(), -1, &st, nullptr) != SQLITE_OK) {
        inMemory();
        return continueInMemory(sqlite3_errmsg(db_));
    }
    bindRow(st, row);
    int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        inMemory();
        return continueInMemory(sqlite3_errmsg(db_));
    }
}

std::optional<StoreRow> SqlitePreferences::findRow(const StoreTable& table, const std::string& key) const {
    checkTable(table);
    if (auto t = memoryTables_.find(table.name); t != memoryTables_.end())
        if (auto it = t->second.find(key); it != t->second.end()) return rowOf(table, key, it->second);
    sqlite3_stmt* st = nullptr;
    // A file without the table holds no rows of it.
    if (!readable() || sqlite3_prepare_v2(readable(), selectSql(table, "WHERE " + table.keyColumn + " = ?1").c_str(),
                                          -1, &st, nullptr) != SQLITE_OK)
        return std::nullopt;
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::optional<StoreRow> row;
    if (sqlite3_step(st) == SQLITE_ROW) row = rowAt(st, table);
    sqlite3_finalize(st);
    return row;
}

void SqlitePreferences::eachRow(const StoreTable& table, std::size_t count,
                                const std::function<void(const StoreRow&)>& each) const {
    checkTable(table);
    // The file's rows by the key's index, greatest first, merged with the rows held in memory
    // (which stand in for the file's of the same key).
    sqlite3_stmt* st = nullptr;
    if (readable() &&
        sqlite3_prepare_v2(readable(), selectSql(table, "ORDER BY " + table.keyColumn + " DESC LIMIT ?1").c_str(), -1,
                           &st, nullptr) != SQLITE_OK)
        st = nullptr;
    // The limit makes SQLite walk the key's index from its end rather than sort the whole table.
    if (st) sqlite3_bind_int64(st, 1, static_cast<sqlite3_int64>(std::min<std::size_t>(count, INT64_MAX)));
    static const std::map<std::string, std::map<std::string, Value>> kNone;
    auto held = memoryTables_.find(table.name);
    const auto& memoryRows = held == memoryTables_.end() ? kNone : held->second;
    auto memory = memoryRows.rbegin();
    std::optional<StoreRow> fromFile;
    auto nextFromFile = [&] {
        fromFile.reset();
        if (st && sqlite3_step(st) == SQLITE_ROW) fromFile = rowAt(st, table);
    };
    nextFromFile();
    for (std::size_t given = 0; given < count; ++given) {
        bool memoryLeft = memory != memoryRows.rend();
        if (!memoryLeft && !fromFile) break;
        if (memoryLeft && (!fromFile || memory->first >= fromFile->key)) {
            if (fromFile && memory->first == fromFile->key) nextFromFile();
            each(rowOf(table, memory->first, memory->second));
            ++memory;
        } else {
            each(*fromFile);
            nextFromFile();
        }
    }
    sqlite3_finalize(st);
}

void SqlitePreferences::continueInMemory(const std::string& why) {
    if (db_) {
        // What the open transaction had written is rolled back; the file stays readable.
        if (fileTransactionOpen_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(reader_);
        reader_ = db_;
        db_ = nullptr;
    }
    fileTransactionOpen_ = false;
    if (failureReported_ || !warn_) return;
    failureReported_ = true;
    warn_("cannot write to the preference store " + path_ + " (" + why +
          "); this run keeps its entries in memory only");
}

void SqlitePreferences::save() {
    if (db_ && !inTransaction_) sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

void SqlitePreferences::beginTransaction() {
    if (inTransaction_) return;
    inTransaction_ = true;
    beforeTransaction_ = cache_;
    memoryTablesBeforeTransaction_ = memoryTables_;
    if (!db_) return;
    if (execWithRetry(db_, "BEGIN IMMEDIATE", *budget_) != SQLITE_OK) return continueInMemory(sqlite3_errmsg(db_));
    fileTransactionOpen_ = true;
    // Decide on the store as it is now, under its write lock: another start may have written
    // the day since this one opened the file.
    loadCache();
    beforeTransaction_ = cache_;
}

void SqlitePreferences::commitTransaction() {
    if (!inTransaction_) return;
    inTransaction_ = false;
    if (!fileTransactionOpen_) return;
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        return continueInMemory(sqlite3_errmsg(db_));
    fileTransactionOpen_ = false;
}

void SqlitePreferences::rollbackTransaction() {
    if (!inTransaction_) return;
    inTransaction_ = false;
    cache_ = beforeTransaction_;
    memoryTables_ = memoryTablesBeforeTransaction_;
    if (!fileTransactionOpen_) return;
    fileTransactionOpen_ = false;
    if (sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr) != SQLITE_OK) continueInMemory(sqlite3_errmsg(db_));
}

}  // namespace platform

namespace platform {

std::unique_ptr<Preferences> openPreferences(const std::string& path, std::function<void(const std::string&)> warn) {
    return SqlitePreferences::open(path, std::move(warn));
}

std::unique_ptr<Preferences> preferencesInMemory() { return SqlitePreferences::inMemory(); }

std::unique_ptr<Preferences> openPreferencesToRead(const std::string& path,
                                                   std::function<void(const std::string&)> warn) {
    return SqlitePreferences::openToRead(path, std::move(warn));
}

}  // namespace platform
