// The window around the portrait stage: the stage's own picture, enlarged to cover the window,
// blurred and dimmed, so that the bars belong to the scene and stay quiet.
#pragma once

#include "gl/gpu.h"
#include "platform/stage.h"

namespace platform::gl {

class StageBackdrop {
public:
    explicit StageBackdrop(Gpu& gpu);
    ~StageBackdrop();
    StageBackdrop(const StageBackdrop&) = delete;
    StageBackdrop& operator=(const StageBackdrop&) = delete;

    // Fills the window outside the stage from the stage just drawn (nothing when the stage
    // fills the window). The viewport is left on the whole window.
    void draw(const Stage& stage, int windowWidth, int windowHeight);

private:
    Gpu& gpu_;
    GLuint texture_ = 0, sampler_ = 0;
    int texW_ = 0, texH_ = 0;
};

}  // namespace platform::gl
