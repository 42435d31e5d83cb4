// Reads fall through to the store unless this run wrote the key; writes of kept-out keys stay here.
#include "store_view.h"

namespace runner {

// A kept-out key written in this run exists here even when the store has never held it.
bool StoreView::hasKey(const std::string& key) const { return memory_.count(key) || store().hasKey(key); }

int StoreView::getInt(const std::string& key) const {
    auto it = memory_.find(key);
    if (it == memory_.end()) return store().getInt(key);
    // A value of the other type reads as 0. It does not fall through to the store, whose value
    // this run has replaced.
    return std::holds_alternative<int>(it->second) ? std::get<int>(it->second) : 0;
}

std::string StoreView::getString(const std::string& key) const {
    auto it = memory_.find(key);
    if (it == memory_.end()) return store().getString(key);
    return std::holds_alternative<std::string>(it->second) ? std::get<std::string>(it->second) : std::string();
}

void StoreView::setInt(const std::string& key, int value) {
    // Since writes enter memory_ only past this check, the getters can look there first without
    // asking keptOut again.
    if (keptOut(key))
        memory_[key] = value;
    else
        store().setInt(key, value);
}

void StoreView::setString(const std::string& key, const std::string& value) {
    if (keptOut(key))
        memory_[key] = value;
    else
        store().setString(key, value);
}

std::map<std::string, StoreView::Value> StoreView::entries() const {
    std::map<std::string, Value> all = store().entries();
    // Assignment replaces the store's value: with 3 in the store and 4 written by this run, the
    // result holds 4.
    for (auto& [key, value] : memory_) all[key] = value;
    return all;
}

}  // namespace runner
