// A colour texture behind its own framebuffer, copied out with a blit of the same size.
#include "sdl/underlay.h"

namespace platform::sdl {

// GL ignores the name 0, so an Underlay that never began deletes nothing; the GL context must be
// current here.
Underlay::~Underlay() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
}

void Underlay::begin(std::uint64_t layers, int width, int height) {
    // Saved for end() to put back; there is room for one set, so a second begin() before end()
    // would lose the first.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer_);
    glGetIntegerv(GL_VIEWPORT, viewport_);
    glGetIntegerv(GL_SCISSOR_BOX, scissor_);
    if (!framebuffer_) {
        glGenTextures(1, &texture_);
        glGenFramebuffers(1, &framebuffer_);
    }
    // The size starts at 0 by 0, so the first begin() of a real size allocates here, later ones
    // only when the size changes.
    if (width != width_ || height != height_) {
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // Only level 0 gets storage, so GL must not expect smaller mipmap levels.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
        width_ = width, height_ = height;
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width, height);
    glScissor(0, 0, width, height);
    layers_ = layers;
    valid_ = true;
}

void Underlay::end() {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(drawFramebuffer_));
    glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
    glScissor(scissor_[0], scissor_[1], scissor_[2], scissor_[3]);
}

void Underlay::copyTo(int x, int y) const {
    // The read binding is put back afterwards; the draw binding stays the caller's, and its
    // scissor clips the blit.
    GLint read = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBlitFramebuffer(0, 0, width_, height_, x, y, x + width_, y + height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(read));
}

}  // namespace platform::sdl
