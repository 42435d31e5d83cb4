// csRotate: one turn about the object's own axes every frame.
#include "visuals/cs_rotate.h"

#include "common/calm_motion.h"
#include "platform/services.h"

namespace app {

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
