// A colour renderbuffer, made anew when its size changes, and the blit up into the stage.
#include "gl/reduced_world.h"

#include <algorithm>
#include <cmath>

namespace platform::gl {

// GL ignores the name 0, so this also holds when begin() never ran and nothing was made.
ReducedWorld::~ReducedWorld() {
    glDeleteRenderbuffers(1, &colour_);
    glDeleteFramebuffers(1, &framebuffer_);
}

void ReducedWorld::begin(const Stage& stage, float scale) {
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target_);
    // Rounded, and at least one pixel: a height of 333 at 0.5 gives 167, and a tiny share never
    // asks for empty storage.
    int w = std::max(1, int(std::lround(float(stage.width) * scale)));
    int h = std::max(1, int(std::lround(float(stage.height) * scale)));
    if (!framebuffer_) {
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &colour_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // The stored size starts at 0 x 0, so the first call always allocates and attaches.
    if (w != width_ || h != height_) {
        width_ = w, height_ = h;
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    }
    glViewport(0, 0, w, h);
    glScissor(0, 0, w, h);
}

// Leaves the viewport at the reduced size, so the caller sets its own again, as drawWorld does
// through beginStage.
void ReducedWorld::finish(const Stage& stage, int targetHeight) {
    int bottom = targetHeight - stage.y - stage.height;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(target_));
    // The blit obeys the scissor: it is the stage's.
    glScissor(stage.x, bottom, stage.width, stage.height);
    glBlitFramebuffer(0, 0, width_, height_, stage.x, bottom, stage.x + stage.width, bottom + stage.height,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // Reading goes back to the target too, which the backdrop's copy of the stage relies on.
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target_));
}

}  // namespace platform::gl
