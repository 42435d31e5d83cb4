// The app's component types by the names the scene files use, and its day's screen controllers
// looked up by type name.
#include "register.h"

#include <vector>

#include "common/copy_prediction.h"
#include "visuals/camera_helpers.h"
#include "visuals/starfield.h"

namespace app {

namespace {
// Filled before main by the screens' own registrations, in no particular order: each adds types
// under names of its own.
std::vector<void (*)(AppTypes&)>& screenRegistrations() {
    static std::vector<void (*)(AppTypes&)> registrations;
    return registrations;
}
}  // namespace

const DayScreenRole* DayScreenRoles::find(const std::string& typeName) const {
    auto it = roles_.find(typeName);
    return it == roles_.end() ? nullptr : &it->second;
}

std::set<std::string> DayScreenRoles::startCountKeys() const {
    std::set<std::string> keys;
    for (const auto& [type, role] : roles_) keys.insert(role.startCountKeys.begin(), role.startCountKeys.end());
    return keys;
}

bool registerScreen(void (*add)(AppTypes& types)) {
    screenRegistrations().push_back(add);
    return true;
}

void registerAppTypes(AppTypes& types) {
    for (auto add : screenRegistrations()) add(types);
    types.components.add<CopyPrediction>("CopyPrediction");
    types.components.add<Starfield>("Starfield");
    types.components.add<CameraMove>("CameraMove");
    types.components.add<CameraSettings>("CameraSettings");
    types.components.add<csRotate>("csRotate");
}

platform::ComponentRegistry appComponentRegistry() {
    AppTypes types;
    registerAppTypes(types);
    return std::move(types.components);
}

DayScreenRoles appDayScreenRoles() {
    AppTypes types;
    registerAppTypes(types);
    return std::move(types.dayScreens);
}

}  // namespace app
