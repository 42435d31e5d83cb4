// Keeps a camera's orthographic size at half the screen height, so one scene unit is one pixel.
#pragma once

#include "platform/fields.h"
#include "platform/object.h"
#include "platform/render.h"

namespace app {

class CameraSettings : public platform::Component {
public:
    platform::Camera* camera = nullptr;

    static void describe(platform::FieldTable<CameraSettings>& f);

    void onEnable() override;
    void update() override;

private:
    // Screen height in pixels at the last write; 0 forces the first one.
    float lastHeight = 0;
};

}  // namespace app
