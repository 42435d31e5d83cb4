// The store's place, and the run in memory when there is none.
#include "store_place.h"

#include "paths.h"
#include "platform/prefs_store.h"
#include "report.h"

std::unique_ptr<platform::Preferences> OpenStore(const std::string& prefsFlag) {
    std::string path = PrefsPath(prefsFlag);
    if (!path.empty()) return platform::openPreferences(path, PrintWarning);
    PrintWarning(
        "no place for the preference store: HOME and XDG_DATA_HOME are unset or not absolute paths; "
        "this run keeps its entries in memory only");
    return platform::preferencesInMemory();
}
