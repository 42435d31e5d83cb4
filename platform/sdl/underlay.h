// The bottom layers of a camera's frame that have not changed for a while, drawn once into a
// texture of the stage's size and copied under the rest each frame instead of drawn again: the
// Story screen's backgrounds and table are three full-screen pictures, each as dear on the
// software renderer as the copy of all three.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>

namespace platform::sdl {

class Underlay {
  public:
    Underlay() = default;
    ~Underlay();
    Underlay(const Underlay&) = delete;
    Underlay& operator=(const Underlay&) = delete;

    // Whether it holds the layers whose state hashes to this.
    bool holds(std::uint64_t layers) const { return valid_ && layers_ == layers; }
    // Binds the texture's framebuffer, of this size, to draw the layers hashing to this into;
    // end() goes back to the framebuffer, viewport and scissor found.
    void begin(std::uint64_t layers, int width, int height);
    void end();
    // Copies what it holds into the bound framebuffer's rectangle at x, y (GL's rows from the
    // bottom), pixel for pixel.
    void copyTo(int x, int y) const;
    void forget() { valid_ = false; }

  private:
    GLuint texture_ = 0, framebuffer_ = 0;
    int width_ = 0, height_ = 0;
    std::uint64_t layers_ = 0;
    bool valid_ = false;
    GLint drawFramebuffer_ = 0, viewport_[4] = {}, scissor_[4] = {};
};

}  // namespace platform::sdl
