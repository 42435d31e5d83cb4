// CameraMove: one step along world x every frame.
#include "visuals/camera_move.h"

#include "common/calm_motion.h"
#include "platform/services.h"

namespace app {

void CameraMove::describe(platform::FieldTable<CameraMove>& f) { f.tune("speed", &CameraMove::speed); }

void CameraMove::update() {
    // Decorative motion: calm motion leaves it out.
    if (reducesMotion(services())) return;
    platform::Vector3 p = transform().position();
    transform().setPosition({p.x + speed, p.y, p.z});
}

}  // namespace app
