// Forwarding to the program's store, with a pause after every write.
#include "support/harness/pausing_store.h"

#include <thread>

namespace harness {

PausingStore::PausingStore(std::unique_ptr<platform::Preferences> store, std::chrono::milliseconds pause,
                           bool groupsWrites)
    : store_(std::move(store)), pause_(pause), groupsWrites_(groupsWrites) {}

void PausingStore::pause() const {
    if (pause_.count() > 0) std::this_thread::sleep_for(pause_);
}

void PausingStore::setInt(const std::string& key, int value) {
    store_->setInt(key, value);
    pause();
}

void PausingStore::setString(const std::string& key, const std::string& value) {
    store_->setString(key, value);
    pause();
}

void PausingStore::putRow(const platform::StoreTable& table, const platform::StoreRow& row) {
    store_->putRow(table, row);
    pause();
}

void PausingStore::beginTransaction() {
    if (groupsWrites_) store_->beginTransaction();
}

void PausingStore::commitTransaction() {
    if (groupsWrites_) store_->commitTransaction();
}

void PausingStore::rollbackTransaction() {
    if (groupsWrites_) store_->rollbackTransaction();
}

}  // namespace harness
