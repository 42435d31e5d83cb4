// A view of the preference store that keeps some keys in memory for this run only: sooth today
// runs the screen's start-up to read the day, and that start-up may count a start of the window
// (under the keys its role names) that printing the day must not count.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/passing_store.h"

namespace runner {

class StoreView : public platform::PassingStore {
public:
    StoreView(std::unique_ptr<platform::Preferences> store, std::set<std::string> keptOut)
        : PassingStore(std::move(store)), keptOut_(std::move(keptOut)) {}

    bool hasKey(const std::string& key) const override;
    int getInt(const std::string& key) const override;
    std::string getString(const std::string& key) const override;
    void setInt(const std::string& key, int value) override;
    void setString(const std::string& key, const std::string& value) override;
    std::map<std::string, Value> entries() const override;

private:
    bool keptOut(const std::string& key) const { return keptOut_.count(key) > 0; }
    std::set<std::string> keptOut_;
    std::map<std::string, Value> memory_;  // this run's values of the kept-out keys
};

}  // namespace runner
