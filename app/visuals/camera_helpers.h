// The scenes' small decorative components: a camera that drifts, a camera kept at one scene unit
// per pixel, and an object that spins. Their motion is frame-rate dependent by design.
#pragma once

#include "platform/fields.h"
#include "platform/object.h"
#include "platform/render.h"

namespace app {

// Drifts its object along world x by a fixed step per frame.
class CameraMove : public platform::Component {
public:
    // Scene units added to the world x each frame.
    float speed = 1;

    static void describe(platform::FieldTable<CameraMove>& f);

    void update() override;
};

// Keeps a camera's orthographic size at half the screen height, so one scene unit is one pixel.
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

// Spins its object about its own axes by fixed angles per frame. Each frame's turn is applied on
// the right of the local rotation, i.e. about the object's own axes. With several non-zero angles
// they compose as the engine's Euler angles do: Z first, then X, then Y, about the axes of the
// frame before the turn.
class csRotate : public platform::Component {
public:
    // Degrees per frame about the object's own x, y and z axes.
    float XRotateSpeed = 0;
    float YRotateSpeed = 0;
    float ZRotateSpeed = 0;

    static void describe(platform::FieldTable<csRotate>& f);

    void update() override;
};

}  // namespace app
