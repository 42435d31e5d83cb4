// The durable key-value preference store: integers and texts by key, and the program's tables
// of rows beside them.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/store_table.h"

namespace platform {

class Preferences {
public:
    using Value = std::variant<int, std::string>;
    virtual ~Preferences() = default;

    virtual bool hasKey(const std::string& key) const = 0;
    // A missing entry, or one that holds a text, reads as 0.
    virtual int getInt(const std::string& key) const = 0;
    // A missing entry, or one that holds an integer, reads as the empty text.
    virtual std::string getString(const std::string& key) const = 0;
    // Every write is durable when it returns (unless inside a transaction, see below).
    virtual void setInt(const std::string& key, int value) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;
    // Writes everything through to persistent storage at once.
    virtual void save() = 0;
    // Every entry, for dumps and tools.
    virtual std::map<std::string, Value> entries() const = 0;

    // Keeps row as the row of its key in table, in place of an earlier one; a write like the
    // entries', so inside a transaction it becomes durable with them or not at all. A table the
    // file does not hold yet is made.
    virtual void putRow(const StoreTable& table, const StoreRow& row) = 0;
    // The row of a key, if one is kept.
    virtual std::optional<StoreRow> findRow(const StoreTable& table, const std::string& key) const = 0;
    // Hands the count rows of the greatest keys to each, the greatest first, one at a time: a long
    // table is never held in memory at once.
    virtual void eachRow(const StoreTable& table, std::size_t count,
                         const std::function<void(const StoreRow&)>& each) const = 0;

    // Writes between begin and commit become durable together or not at all. Begin holds the
    // store for this process until commit or rollback and reads every entry again, so that
    // what is read inside is current; a store that cannot do so keeps the rest of the run in
    // memory (and says so once), and nothing of the transaction reaches the file.
    virtual void beginTransaction() = 0;
    virtual void commitTransaction() = 0;
    virtual void rollbackTransaction() = 0;
};

// Groups writes: commits on commit(), rolls back when left without it.
class PreferencesTransaction {
public:
    explicit PreferencesTransaction(Preferences& prefs) : prefs_(prefs) { prefs_.beginTransaction(); }
    ~PreferencesTransaction() {
        if (!done_) prefs_.rollbackTransaction();
    }
    PreferencesTransaction(const PreferencesTransaction&) = delete;
    PreferencesTransaction& operator=(const PreferencesTransaction&) = delete;
    void commit() {
        prefs_.commitTransaction();
        done_ = true;
    }

private:
    Preferences& prefs_;
    bool done_ = false;
};

}  // namespace platform
