// The window's frames: the list taken at the drawable's size, drawn, swapped and finished.
#include "sdl/window_presenter.h"

#include <epoxy/gl.h>

#include <cstring>

#include "platform/startup_trace.h"

namespace platform::sdl {

namespace {
// The renderer is made right after the window: the trace closes the window's phase between them.
const char* headerAfterWindow(const GlWindow& window) {
    startup::mark("window and GL context");
    return window.shaderHeader();
}
}  // namespace

WindowPresenter::WindowPresenter(const GlWindow& window, std::function<void()> presented,
                                 std::function<void(const std::string&)> tell,
                                 std::function<std::chrono::steady_clock::time_point()> now)
    : window_(window),
      renderer_(headerAfterWindow(window)),
      now_(now ? std::move(now) : [] { return std::chrono::steady_clock::now(); }),
      presented_(std::move(presented)),
      tell_(std::move(tell)) {
    // The thread count means something to the software renderer only.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (tell_ && name && std::strstr(name, "llvmpipe")) tell_(window.drawingThreads());
}

WindowPresenter::~WindowPresenter() { window_.makeCurrent(); }

void WindowPresenter::drawIfChanged(FrameContent& content) {
    int w = 0, h = 0;
    window_.drawableSize(w, h);
    window_.makeCurrent();
    tellSize(w, h);
    const RenderList& list = content.renderList(w, h);
    if (!renderer_.frameChanged(list, w, h)) return;
    backBuffer_.beforeDraw(w, h);
    renderer_.targetKeeps(backBuffer_.framesKept());
    renderer_.drawWorldAt(resolution_.scale());
    const auto start = now_();
    renderer_.drawFrame(list, w, h);
    // Finished before the swap: the cost is the frame's own, not a wait for the display.
    glFinish();
    const std::chrono::duration<double, std::milli> cost = now_() - start;
    backBuffer_.beforeSwap();
    SDL_GL_SwapWindow(window_.window());
    if (std::string found = backBuffer_.takeFinding(); !found.empty() && tell_) tell_(found);
    if (std::string changed = resolution_.drawn(cost.count()); !changed.empty() && tell_)
        tell_(changed + " (frame " + std::to_string(content.frame()) + ")");
    // Every frame finished before the next: the driver's queue cannot grow.
    glFinish();
    if (presented_) presented_();
}

// For --verbose: the window's size in the desktop's units and the pixels it is drawn at.
void WindowPresenter::tellSize(int pixelsWide, int pixelsHigh) {
    if (!tell_) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.window(), &w, &h);
    std::string line = "window " + std::to_string(w) + "x" + std::to_string(h) + " drawn at " +
                       std::to_string(pixelsWide) + "x" + std::to_string(pixelsHigh) + " pixels";
    if (line == toldSize_) return;
    toldSize_ = line;
    tell_(line);
}

}  // namespace platform::sdl
