// Drawing frames off the screen: a hidden GL surface, a framebuffer of a chosen size, the renderer
// made from its context, PNG output.
#pragma once

#include <string>
#include <vector>

#include "gl/renderer.h"
#include "platform/engine.h"
#include "platform/render_list.h"
#include "sdl/gl_window.h"

namespace platform::sdl {

class OffscreenTarget {
public:
    // Throws std::runtime_error with one line when no context can be had.
    OffscreenTarget(int width, int height, GlFlavor preferred = GlFlavor::Core33);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // Draws the engine's current frame exactly as the window would, and waits for it.
    void draw(Engine& engine);
    // The same for a list taken for this target's size.
    void draw(const RenderList& list);
    // The last frame drawn, opaque RGBA, top row first.
    std::vector<unsigned char> pixels() const;
    // Throws LoadError naming the file when it cannot be written.
    void writePng(const std::string& file) const;

    int width() const { return width_; }
    int height() const { return height_; }
    GlFlavor flavor() const { return window_.flavor(); }
    const gl::Renderer& renderer() const { return *renderer_; }
    gl::Renderer& renderer() { return *renderer_; }
    // Whether drawing the engine's frame now would change the picture (see gl::Renderer::frameChanged).
    bool frameChanged(Engine& engine);
    // The list the last frame was taken into.
    const RenderList& list() const { return frame_; }

private:
    // Binds the target's framebuffer in the window's context.
    void bind() const;
    int width_, height_;
    GlWindow window_;
    GLuint framebuffer_ = 0, color_ = 0;
    std::unique_ptr<gl::Renderer> renderer_;
    RenderList frame_;  // the last frame's
};

}  // namespace platform::sdl
