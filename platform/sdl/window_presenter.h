// Drawing render lists into the window: the GL renderer made from the window's context, a
// frame drawn and swapped only when its picture changed, and only what changed where the back
// buffer is known to keep its pixels.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "gl/renderer.h"
#include "platform/frame_presenter.h"
#include "sdl/back_buffer_probe.h"
#include "sdl/dynamic_resolution.h"
#include "sdl/gl_window.h"

namespace platform::sdl {

class WindowPresenter {
public:
    // presented: called after each frame drawn and swapped; tell: --verbose's lines about the
    // size the window is drawn at and the threads it is drawn on. Either may be empty.
    // now: the clock frames are paced on, which times them (empty: the steady clock).
    WindowPresenter(const GlWindow& window, std::function<void()> presented,
                    std::function<void(const std::string&)> tell,
                    std::function<std::chrono::steady_clock::time_point()> now = {});
    // The renderer's GL objects belong to the window's context, whichever is current now.
    ~WindowPresenter();
    WindowPresenter(const WindowPresenter&) = delete;
    WindowPresenter& operator=(const WindowPresenter&) = delete;

    // When nothing on the screen changed, the window keeps showing the picture it has.
    void drawIfChanged(FrameContent& content);
    // A window uncovered or resized may have lost its pixels: the next frame draws them.
    void forgetFrame() { renderer_.forgetFrame(); }
    // The display's rate, which gives each frame its time: frames that take longer draw the
    // world smaller (see DynamicResolution).
    void useDisplayRate(double hz) { resolution_ = DynamicResolution(1000 / hz); }

private:
    void tellSize(int pixelsWide, int pixelsHigh);
    const GlWindow& window_;
    gl::Renderer renderer_;
    BackBufferProbe backBuffer_;
    std::function<std::chrono::steady_clock::time_point()> now_;
    DynamicResolution resolution_{1000.0 / 60};
    std::function<void()> presented_;
    std::function<void(const std::string&)> tell_;
    std::string toldSize_;
};

}  // namespace platform::sdl
