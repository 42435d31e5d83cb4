// CameraSettings: the enable check and the write on a change of screen height.
#include "visuals/camera_settings.h"

#include "platform/log.h"
#include "platform/screen.h"
#include "platform/services.h"

namespace app {

namespace {
const char* const kMissingCamera = "Camera is not set";
}  // namespace

void CameraSettings::describe(platform::FieldTable<CameraSettings>& f) {
    f.tune("camera", &CameraSettings::camera).state("lastHeight", &CameraSettings::lastHeight);
}

void CameraSettings::onEnable() {
    if (camera) return;
    services().log.line(kMissingCamera);
    setEnabled(false);
}

void CameraSettings::update() {
    float h = float(services().screen.height());
    // Only a height change writes, so a size set by other code meanwhile stays.
    if (h == lastHeight) return;
    lastHeight = h;
    camera->orthographicSize = h * 0.5f;
}

}  // namespace app
