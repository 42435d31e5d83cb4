// The program's store, with a pause after every write.
#include "support/harness/pausing_store.h"

#include <thread>

namespace harness {

// Hands each write to the wrapped store first and sleeps afterwards, so a kill during the sleep
// finds that write already passed on. One flag governs begin, commit and rollback alike, so the
// wrapped store gets all of them or none.
PausingStore::PausingStore(std::unique_ptr<platform::Preferences> store, std::chrono::milliseconds pause,
                           bool groupsWrites)
    : PassingStore(std::move(store)), pause_(pause), groupsWrites_(groupsWrites) {}

void PausingStore::pause() const {
    // A zero or negative pause, such as the 0 atoi gives for text without a number, skips the
    // sleep.
    if (pause_.count() > 0) std::this_thread::sleep_for(pause_);
}

void PausingStore::setInt(const std::string& key, int value) {
    PassingStore::setInt(key, value);
    pause();
}

void PausingStore::setString(const std::string& key, const std::string& value) {
    PassingStore::setString(key, value);
    pause();
}

void PausingStore::putRow(const platform::StoreTable& table, const platform::StoreRow& row) {
    PassingStore::putRow(table, row);
    pause();
}

void PausingStore::beginTransaction() {
    if (groupsWrites_) PassingStore::beginTransaction();
}

void PausingStore::commitTransaction() {
    if (groupsWrites_) PassingStore::commitTransaction();
}

void PausingStore::rollbackTransaction() {
    if (groupsWrites_) PassingStore::rollbackTransaction();
}

}  // namespace harness
