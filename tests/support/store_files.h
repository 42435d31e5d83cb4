// A store file as the scenario tests set it up and read it back: through connections of their
// own, as another start of the program would.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/prefs.h"
#include "platform/prefs_store.h"

namespace testing_support {

// A store file that holds the given entries before the screen starts.
inline void prefill(const std::string& file,
                    const std::vector<std::pair<std::string, platform::Preferences::Value>>& entries) {
    auto store = platform::openPreferences(file, [](const std::string&) {});
    for (const auto& [key, value] : entries) {
        if (std::holds_alternative<int>(value))
            store->setInt(key, std::get<int>(value));
        else
            store->setString(key, std::get<std::string>(value));
    }
}

// Reads the store file through a connection of its own, as the next start would.
inline platform::Preferences::Value stored(const std::string& file, const std::string& key) {
    auto store = platform::openPreferences(file, [](const std::string&) {});
    auto entries = store->entries();
    auto it = entries.find(key);
    return it == entries.end() ? platform::Preferences::Value{std::string("<absent>")} : it->second;
}

}  // namespace testing_support
