// Drifts its object along world x by a fixed step per frame (frame-rate dependent by design).
#pragma once

#include "platform/fields.h"
#include "platform/object.h"

namespace app {

class CameraMove : public platform::Component {
public:
    // Scene units added to the world x each frame.
    float speed = 1;

    static void describe(platform::FieldTable<CameraMove>& f);

    void update() override;
};

}  // namespace app
