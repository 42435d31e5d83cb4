// The world drawn at fewer pixels than the stage and scaled up into it: a framebuffer of its own
// at a share of the stage's size each way, blitted with linear filtering into the stage of the
// target the frame is drawn into, under the interface, which stays at full resolution.
#pragma once

#include <epoxy/gl.h>

#include "platform/stage.h"

namespace platform::gl {

class ReducedWorld {
public:
    ReducedWorld() = default;
    ~ReducedWorld();
    ReducedWorld(const ReducedWorld&) = delete;
    ReducedWorld& operator=(const ReducedWorld&) = delete;

    // The framebuffer at this share of the stage's size each way, bound, with the viewport and
    // scissor on all of it; the target bound before is remembered for finish().
    void begin(const Stage& stage, float scale);
    // Scales what was drawn up into the stage of the remembered target, and binds it again.
    void finish(const Stage& stage, int targetHeight);

private:
    GLuint framebuffer_ = 0, colour_ = 0;
    int width_ = 0, height_ = 0;
    GLint target_ = 0;
};

}  // namespace platform::gl
