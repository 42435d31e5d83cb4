// The preference store on SQLite: every write durable when it returns, damaged files set aside.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/prefs.h"

struct sqlite3;

namespace platform {

class SqlitePreferences : public Preferences {
public:
    using Warn = std::function<void(const std::string&)>;
    // Opens or creates the store at path. A damaged file is renamed aside and replaced; a place
    // that cannot be written gives an in-memory store. Each case is reported once through warn.
    static std::unique_ptr<SqlitePreferences> open(const std::string& path, Warn warn);
    static std::unique_ptr<SqlitePreferences> inMemory();
    ~SqlitePreferences() override;

    bool hasKey(const std::string& key) const override;
    int getInt(const std::string& key) const override;
    std::string getString(const std::string& key) const override;
    void setInt(const std::string& key, int value) override;
    void setString(const std::string& key, const std::string& value) override;
    void save() override;
    std::map<std::string, Value> entries() const override { return cache_; }
    void beginTransaction() override;
    void commitTransaction() override;
    void rollbackTransaction() override;

    bool persistent() const { return persistent_; }
    const std::string& path() const { return path_; }

private:
    SqlitePreferences(sqlite3* db, std::string path, bool persistent, Warn warn);
    void write(const std::string& key, const Value& value);
    bool exec(const char* sql);
    void reportWriteFailure(const std::string& what);
    void loadCache();

    sqlite3* db_;
    std::string path_;
    bool persistent_;
    Warn warn_;
    std::map<std::string, Value> cache_;
    std::map<std::string, Value> beforeTransaction_;
    bool inTransaction_ = false;
    bool writeFailureReported_ = false;
};

}  // namespace platform
