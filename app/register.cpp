// The app's component types by the names the scene files use.
#include "register.h"

#include "ball/ball.h"
#include "common/copy_prediction.h"
#include "story/story.h"
#include "visuals/camera_move.h"
#include "visuals/camera_settings.h"
#include "visuals/cs_rotate.h"
#include "visuals/starfield.h"

void registerAppComponents(platform::ComponentRegistry& registry) {
    registry.add<Ball>("Ball");
    registry.add<Story>("Story");
    registry.add<CopyPrediction>("CopyPrediction");
    registry.add<Starfield>("Starfield");
    registry.add<CameraMove>("CameraMove");
    registry.add<CameraSettings>("CameraSettings");
    registry.add<csRotate>("csRotate");
}

platform::ComponentRegistry AppComponentRegistry() {
    platform::ComponentRegistry registry = platform::ComponentRegistry::withBuiltins();
    registerAppComponents(registry);
    return registry;
}
