// CameraMove: one step along world x every frame.
#include "visuals/camera_move.h"

void CameraMove::describe(platform::FieldTable<CameraMove>& f) { f.tune("speed", &CameraMove::speed); }

void CameraMove::update() {
    platform::Vector3 p = transform().position();
    transform().setPosition({p.x + speed, p.y, p.z});
}
