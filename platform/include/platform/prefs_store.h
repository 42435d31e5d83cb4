// Opening the preference store: the durable one on a file, or one that lives in memory. What the
// program's wiring, the tools and the tests create a store with; the kind of store stays the
// engine's own.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/prefs.h"

namespace platform {

// Opens or creates the store at path. A damaged file is set aside and replaced; a place that
// cannot be written, a read-only store or one locked for too long gives a store in memory that
// starts from the file's entries where they can be read. Each case is said once through warn.
std::unique_ptr<Preferences> openPreferences(const std::string& path, std::function<void(const std::string&)> warn);
// Opens the store at path for a command that only reads: nothing is created, changed or set
// aside, and writes stay in memory silently; one warning when the file cannot be read.
std::unique_ptr<Preferences> openPreferencesToRead(const std::string& path,
                                                   std::function<void(const std::string&)> warn);
// An empty store that keeps its entries in memory only.
std::unique_ptr<Preferences> preferencesInMemory();

}  // namespace platform
