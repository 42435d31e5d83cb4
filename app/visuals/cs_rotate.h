// Spins its object about its own axes by fixed angles per frame (frame-rate dependent by design).
#pragma once

#include "platform/fields.h"
#include "platform/object.h"

namespace app {

// Each frame's turn is applied on the right of the local rotation, i.e. about the object's
// own axes. With several non-zero angles they compose as the engine's Euler angles do:
// Z first, then X, then Y, about the axes of the frame before the turn.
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
