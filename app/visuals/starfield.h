// Parallax star-field backdrop: covers the screen, follows its camera, scrolls four texture layers.
#pragma once

#include "platform/fields.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/render.h"

namespace app {

class Starfield : public platform::Component {
public:
    platform::Camera* camera = nullptr;
    platform::Material* starsMaterial = nullptr;
    // Divisors of the camera position per layer: larger is slower, hence farther away.
    float backgroundDistance = 10000;
    float smallStarsDistance = 5000;
    float mediumStarsDistance = 2500;
    float bigStarsDistance = 1000;

    static void describe(platform::FieldTable<Starfield>& f);

    void onEnable() override;
    void update() override;
    // After every update, so a camera moved this frame is followed in the same frame.
    void lateUpdate() override;

private:
    void updateSize();

    // Screen pixels (x: width, y: height) at the last size update; (0, 0) forces the first.
    platform::Vector2 lastScreenSize{};
};

}  // namespace app
