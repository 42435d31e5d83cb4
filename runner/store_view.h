// A view of the preference store that keeps some keys in memory for this run only: sooth today
// runs the screen's start-up to read the day, and that start-up may count a start of the window
// (under the keys its role names) that printing the day must not count.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/prefs.h"

namespace runner {

class StoreView : public platform::Preferences {
public:
    StoreView(std::unique_ptr<platform::Preferences> store, std::set<std::string> keptOut)
        : store_(std::move(store)), keptOut_(std::move(keptOut)) {}

    bool hasKey(const std::string& key) const override;
    int getInt(const std::string& key) const override;
    std::string getString(const std::string& key) const override;
    void setInt(const std::string& key, int value) override;
    void setString(const std::string& key, const std::string& value) override;
    void save() override { store_->save(); }
    std::map<std::string, Value> entries() const override;
    void putRow(const platform::StoreTable& table, const platform::StoreRow& row) override {
        store_->putRow(table, row);
    }
    std::optional<platform::StoreRow> findRow(const platform::StoreTable& table,
                                              const std::string& key) const override {
        return store_->findRow(table, key);
    }
    void eachRow(const platform::StoreTable& table, std::size_t count,
                 const std::function<void(const platform::StoreRow&)>& each) const override {
        store_->eachRow(table, count, each);
    }
    void beginTransaction() override { store_->beginTransaction(); }
    void commitTransaction() override { store_->commitTransaction(); }
    void rollbackTransaction() override { store_->rollbackTransaction(); }

private:
    bool keptOut(const std::string& key) const { return keptOut_.count(key) > 0; }
    std::unique_ptr<platform::Preferences> store_;
    std::set<std::string> keptOut_;
    std::map<std::string, Value> memory_;  // this run's values of the kept-out keys
};

}  // namespace runner
