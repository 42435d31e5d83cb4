// The store's place, and the run in memory when there is none.
#include "store_place.h"

#include <cstdlib>
#include <filesystem>

#include "paths.h"
#include "platform/prefs_store.h"
#include "report.h"

namespace runner {

std::unique_ptr<platform::Preferences> openStore(const std::string& prefsFlag) {
    std::string path = prefsPath(prefsFlag);
    // A home that does not exist is no place to make folders in (think of HOME=/nonexistent).
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::error_code ec;
    if (prefsFlag.empty() && !(data && data[0] == '/') && home && home[0] == '/' &&
        !std::filesystem::is_directory(home, ec)) {
        printWarning("no place for the preference store: the home folder " + std::string(home) +
                     " does not exist; this run keeps its entries in memory only");
        return platform::preferencesInMemory();
    }
    if (!path.empty()) return platform::openPreferences(path, printWarning);
    printWarning(
        "no place for the preference store: HOME and XDG_DATA_HOME are unset or not absolute paths; "
        "this run keeps its entries in memory only");
    return platform::preferencesInMemory();
}

}  // namespace runner
