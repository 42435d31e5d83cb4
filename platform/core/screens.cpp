// Listing the scene files of the data folder.
#include "platform/screens.h"

#include <filesystem>

namespace platform {

namespace fs = std::filesystem;

// Filesystem errors go to ec instead of being thrown, so a missing or unreadable scenes folder
// gives an empty set. For example, scenes/a.json yields "a", while a folder named b.json is
// skipped.
std::set<std::string> installedScreens(const std::string& dataRoot) {
    std::set<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(fs::path(dataRoot) / "scenes", ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& file = it->path();
        if (file.extension() == ".json" && !file.stem().empty() && it->is_regular_file(ec))
            names.insert(file.stem().string());
    }
    return names;
}

// Inverse of the naming in installedScreens; whether the file exists is not checked.
std::string screenScenePath(const std::string& dataRoot, const std::string& name) {
    return dataRoot + "/scenes/" + name + ".json";
}

}  // namespace platform
