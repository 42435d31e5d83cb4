// A store in front of the program's own that pauses after each write and may leave its writes
// ungrouped: kill tests land between writes, and show what the grouping protects.
#pragma once

#include <chrono>
#include <memory>

#include "platform/passing_store.h"

namespace harness {

class PausingStore : public platform::PassingStore {
public:
    // groupsWrites false: transactions are passed over, so every write stands alone.
    PausingStore(std::unique_ptr<platform::Preferences> store, std::chrono::milliseconds pause, bool groupsWrites);

    void setInt(const std::string& key, int value) override;
    void setString(const std::string& key, const std::string& value) override;
    void putRow(const platform::StoreTable& table, const platform::StoreRow& row) override;
    void beginTransaction() override;
    void commitTransaction() override;
    void rollbackTransaction() override;

private:
    void pause() const;

    std::chrono::milliseconds pause_;
    bool groupsWrites_;
};

}  // namespace harness
