// CameraMove's step along world x, CameraSettings' enable check and write on a change of screen
// height, csRotate's turn about the object's own axes.
#include "visuals/camera_helpers.h"

#include "common/calm_motion.h"
#include "platform/log.h"
#include "platform/screen.h"
#include "platform/services.h"

namespace app {

namespace {
const char* const kMissingCamera = "Camera is not set";
}  // namespace

void CameraMove::describe(platform::FieldTable<CameraMove>& f) { f.tune("speed", &CameraMove::speed); }

void CameraMove::update() {
    // Decorative motion: calm motion leaves it out.
    if (reducesMotion(services())) return;
    platform::Vector3 p = transform().position();
    transform().setPosition({p.x + speed, p.y, p.z});
}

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

void csRotate::describe(platform::FieldTable<csRotate>& f) {
    f.tune("XRotateSpeed", &csRotate::XRotateSpeed)
        .tune("YRotateSpeed", &csRotate::YRotateSpeed)
        .tune("ZRotateSpeed", &csRotate::ZRotateSpeed);
}

void csRotate::update() {
    // Decorative motion: calm motion leaves it out.
    if (reducesMotion(services())) return;
    transform().rotate({XRotateSpeed, YRotateSpeed, ZRotateSpeed}, platform::Space::Self);
}

}  // namespace app
