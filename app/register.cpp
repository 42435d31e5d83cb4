// The app's component types by the names the scene files use.
#include "register.h"

#include "ball/ball.h"
#include "common/copy_prediction.h"
#include "story/story.h"
#include "visuals/camera_move.h"
#include "visuals/camera_settings.h"
#include "visuals/cs_rotate.h"
#include "visuals/starfield.h"

// Lists the component types under their scene names; the two screen controllers also enter their
// day role, and the two functions below each fill a fresh AppTypes and hand out one half of it.
void registerAppTypes(AppTypes& types) {
    types.addDayScreen<Ball>("Ball");
    types.addDayScreen<Story>("Story");
    types.components.add<CopyPrediction>("CopyPrediction");
    types.components.add<Starfield>("Starfield");
    types.components.add<CameraMove>("CameraMove");
    types.components.add<CameraSettings>("CameraSettings");
    types.components.add<csRotate>("csRotate");
}

platform::ComponentRegistry AppComponentRegistry() {
    AppTypes types;
    registerAppTypes(types);
    // A member of a local object is not moved implicitly on return, so without std::move the
    // registry would be copied.
    return std::move(types.components);
}

DayScreenRoles AppDayScreenRoles() {
    AppTypes types;
    registerAppTypes(types);
    return std::move(types.dayScreens);
}
