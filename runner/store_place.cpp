// The store's place, and the run in memory when there is none.
#include "store_place.h"

#include "paths.h"
#include "report.h"

std::unique_ptr<platform::SqlitePreferences> OpenStore(const std::string& prefsFlag) {
    std::string path = PrefsPath(prefsFlag);
    if (!path.empty()) return platform::SqlitePreferences::open(path, PrintWarning);
    PrintWarning(
        "no place for the preference store: HOME and XDG_DATA_HOME are unset or not absolute paths; "
        "this run keeps its entries in memory only");
    return platform::SqlitePreferences::inMemory();
}
