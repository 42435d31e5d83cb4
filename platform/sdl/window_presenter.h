// Drawing render lists into the window: the GL renderer made from the window's context, a
// frame drawn and swapped only when its picture changed, and only what changed where the back
// buffer is known to keep its pixels.
#pragma once

#include <functional>
#include <string>

#include "gl/renderer.h"
#include "platform/frame_presenter.h"
#include "sdl/back_buffer_probe.h"
#include "sdl/gl_window.h"

namespace platform::sdl {

class WindowPresenter {
public:
    // presented: called after each frame drawn and swapped; tell: --verbose's line about the
    // size the window is drawn at. Either may be empty.
    WindowPresenter(const GlWindow& window, std::function<void()> presented,
                    std::function<void(const std::string&)> tell);
    // The renderer's GL objects belong to the window's context, whichever is current now.
    ~WindowPresenter();
    WindowPresenter(const WindowPresenter&) = delete;
    WindowPresenter& operator=(const WindowPresenter&) = delete;

    // When nothing on the screen changed, the window keeps showing the picture it has.
    void drawIfChanged(FrameContent& content);
    // A window uncovered or resized may have lost its pixels: the next frame draws them.
    void forgetFrame() { renderer_.forgetFrame(); }

private:
    void tellSize(int pixelsWide, int pixelsHigh);
    const GlWindow& window_;
    gl::Renderer renderer_;
    BackBufferProbe backBuffer_;
    std::function<void()> presented_;
    std::function<void(const std::string&)> tell_;
    std::string toldSize_;
};

}  // namespace platform::sdl
