// Starfield: the enable check, the size check and the follow-and-scroll step.
#include "visuals/starfield.h"

#include <string>

#include "platform/log.h"
#include "platform/screen.h"
#include "platform/services.h"

namespace app {

namespace {
// Keeps a backdrop as large as the screen and centred on its camera, with four texture layers
// shifting at different rates to give depth. The enable check covers the two pointers that the
// per-frame code uses unchecked. Resizing happens only when the screen's pixel size changes, while
// position and offsets are rewritten on each late update.
const char* const kMissingBinding = "Camera or material is not set";

struct Layer {
    const char* property;
    // A pointer to member, so one static table serves every instance and reads its current
    // distance.
    float Starfield::*distance;
};
}  // namespace

void Starfield::describe(platform::FieldTable<Starfield>& f) {
    f.tune("camera", &Starfield::camera)
        .tune("starsMaterial", &Starfield::starsMaterial)
        .tune("backgroundDistance", &Starfield::backgroundDistance)
        .tune("smallStarsDistance", &Starfield::smallStarsDistance)
        .tune("mediumStarsDistance", &Starfield::mediumStarsDistance)
        .tune("bigStarsDistance", &Starfield::bigStarsDistance)
        .state("lastScreenSize", &Starfield::lastScreenSize);
}

void Starfield::onEnable() {
    if (camera && starsMaterial) return;
    services().log.line(kMissingBinding);
    setEnabled(false);
}

void Starfield::update() {
    float width = float(services().screen.width());
    float height = float(services().screen.height());
    if (width != lastScreenSize.x || height != lastScreenSize.y) updateSize();
}

void Starfield::updateSize() {
    lastScreenSize = {float(services().screen.width()), float(services().screen.height())};
    float larger = lastScreenSize.x > lastScreenSize.y ? lastScreenSize.x : lastScreenSize.y;
    // The background mesh is 10 units across, so this spans the larger side in pixels.
    float s = larger / 10;
    // Both axes take the larger side: a 1080 by 1920 screen gives 192, so the mesh spans 1920
    // units each way.
    transform().setLocalScale({s, 1, s});
}

void Starfield::lateUpdate() {
    static const Layer kLayers[] = {
        {"_Background", &Starfield::backgroundDistance},
        {"_SmallStars", &Starfield::smallStarsDistance},
        {"_MediumStars", &Starfield::mediumStarsDistance},
        {"_BigStars", &Starfield::bigStarsDistance},
    };
    platform::Vector3 eye = camera->transform().position();
    // The object keeps its own z, so following the camera doesn't change its depth.
    transform().setPosition({eye.x, eye.y, transform().position().z});
    for (const Layer& layer : kLayers) {
        float distance = this->*layer.distance;
        // Worked out from the absolute position, so no error builds up; distances must not be
        // zero. At x 500 the default background shifts 0.05, the big stars 0.5.
        starsMaterial->setTextureOffset(layer.property, {eye.x / distance, eye.y / distance});
    }
}

}  // namespace app
