// The app's component types by the names the scene files use.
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
