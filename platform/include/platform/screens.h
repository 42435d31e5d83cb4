// The screens an install holds, found by their scene files: DATA/scenes/NAME.json is screen NAME.
#pragma once

#include <set>
#include <string>

namespace platform {

// The names of the scene files in dataRoot/scenes, without ".json", in name order; empty when
// the folder is missing or unreadable.
std::set<std::string> installedScreens(const std::string& dataRoot);

// The scene file of screen NAME below the data root.
std::string screenScenePath(const std::string& dataRoot, const std::string& name);

}  // namespace platform
