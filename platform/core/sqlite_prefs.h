// The preference store on SQLite: every write durable when it returns, damaged files set aside.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/prefs.h"
#include "store_locks.h"
#include "store_tables.h"

struct sqlite3;

namespace platform {

class SqlitePreferences : public Preferences {
public:
    using Warn = std::function<void(const std::string&)>;
    // Opens or creates the store at path. A damaged file is renamed aside and replaced; a place
    // that cannot be written, a read-only store or a store locked for too long gives an
    // in-memory store that starts from the file's entries where they can be read. Each case is
    // reported once through warn.
    static std::unique_ptr<SqlitePreferences> open(const std::string& path, Warn warn);
    static std::unique_ptr<SqlitePreferences> inMemory();
    // Opens the store at path to read it only, for a command that writes nothing: nothing of the
    // file or beside it is created or changed, nothing is set aside, and what the run writes stays
    // in memory without a warning. A file that cannot be read is said once through warn.
    static std::unique_ptr<SqlitePreferences> openToRead(const std::string& path, Warn warn);
    ~SqlitePreferences() override;

    bool hasKey(const std::string& key) const override;
    int getInt(const std::string& key) const override;
    std::string getString(const std::string& key) const override;
    void setInt(const std::string& key, int value) override;
    void setString(const std::string& key, const std::string& value) override;
    void save() override;
    std::map<std::string, Value> entries() const override { return cache_; }
    void putRow(const StoreTable& table, const StoreRow& row) override;
    std::optional<StoreRow> findRow(const StoreTable& table, const std::string& key) const override;
    void eachRow(const StoreTable& table, std::size_t count,
                 const std::function<void(const StoreRow&)>& each) const override;
    void beginTransaction() override;
    void commitTransaction() override;
    void rollbackTransaction() override;

    // Whether writes still reach the file.
    bool persistent() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }

private:
    SqlitePreferences(sqlite3* db, std::string path, Warn warn, std::unique_ptr<LockWaitBudget> budget);
    void write(const std::string& key, const Value& value);
    // Leaves the file for the rest of the run after a failure: what the open transaction wrote is
    // rolled back, the entries stay in memory, and the reason is said once.
    void continueInMemory(const std::string& why);
    void loadCache();
    sqlite3* readable() const { return db_ ? db_ : reader_; }

    sqlite3* db_;
    std::string path_;
    Warn warn_;
    std::unique_ptr<LockWaitBudget> budget_;
    std::map<std::string, Value> cache_;
    std::map<std::string, Value> beforeTransaction_;
    // The tables are read from the file row by row as they are asked for; only the rows this run
    // could not write (or a read-only store's) are held here, by table, key and column.
    MemoryTables memoryTables_, memoryTablesBeforeTransaction_;
    // After a failed write the file is still read through the connection, never written again.
    sqlite3* reader_ = nullptr;
    bool inTransaction_ = false;
    bool fileTransactionOpen_ = false;
    bool failureReported_ = false;
    bool keylessReported_ = false;
};

}  // namespace platform
