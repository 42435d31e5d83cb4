// A store in front of the program's own that pauses after each write and may leave its writes
// ungrouped: kill tests land between writes, and show what the grouping protects.
#pragma once

#include <chrono>
#include <memory>

#include "platform/prefs.h"

namespace harness {

class PausingStore : public platform::Preferences {
public:
    // groupsWrites false: transactions are passed over, so every write stands alone.
    PausingStore(std::unique_ptr<platform::Preferences> store, std::chrono::milliseconds pause, bool groupsWrites);

    bool hasKey(const std::string& key) const override { return store_->hasKey(key); }
    int getInt(const std::string& key) const override { return store_->getInt(key); }
    std::string getString(const std::string& key) const override { return store_->getString(key); }
    void setInt(const std::string& key, int value) override;
    void setString(const std::string& key, const std::string& value) override;
    void save() override { store_->save(); }
    std::map<std::string, Value> entries() const override { return store_->entries(); }
    void putRow(const platform::StoreTable& table, const platform::StoreRow& row) override;
    std::optional<platform::StoreRow> findRow(const platform::StoreTable& table,
                                              const std::string& key) const override {
        return store_->findRow(table, key);
    }
    void eachRow(const platform::StoreTable& table, std::size_t count,
                 const std::function<void(const platform::StoreRow&)>& each) const override {
        store_->eachRow(table, count, each);
    }
    void beginTransaction() override;
    void commitTransaction() override;
    void rollbackTransaction() override;

private:
    void pause() const;

    std::unique_ptr<platform::Preferences> store_;
    std::chrono::milliseconds pause_;
    bool groupsWrites_;
};

}  // namespace harness
