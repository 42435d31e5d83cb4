// A store in front of another that passes every call through to it: a store that changes only a
// few calls (keeps keys in memory, pauses after writes) derives from it and overrides those.
#pragma once

#include <memory>
#include <utility>

#include "platform/prefs.h"

namespace platform {

class PassingStore : public Preferences {
public:
    explicit PassingStore(std::unique_ptr<Preferences> store) : store_(std::move(store)) {}

    bool hasKey(const std::string& key) const override { return store_->hasKey(key); }
    int getInt(const std::string& key) const override { return store_->getInt(key); }
    std::string getString(const std::string& key) const override { return store_->getString(key); }
    void setInt(const std::string& key, int value) override { store_->setInt(key, value); }
    void setString(const std::string& key, const std::string& value) override { store_->setString(key, value); }
    void save() override { store_->save(); }
    std::map<std::string, Value> entries() const override { return store_->entries(); }
    void putRow(const StoreTable& table, const StoreRow& row) override { store_->putRow(table, row); }
    std::optional<StoreRow> findRow(const StoreTable& table, const std::string& key) const override {
        return store_->findRow(table, key);
    }
    void eachRow(const StoreTable& table, std::size_t count,
                 const std::function<void(const StoreRow&)>& each) const override {
        store_->eachRow(table, count, each);
    }
    void beginTransaction() override { store_->beginTransaction(); }
    void commitTransaction() override { store_->commitTransaction(); }
    void rollbackTransaction() override { store_->rollbackTransaction(); }

protected:
    Preferences& store() const { return *store_; }

private:
    std::unique_ptr<Preferences> store_;
};

}  // namespace platform
