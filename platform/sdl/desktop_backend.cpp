// The window backend: SDL window and input, paced frames drawn by the renderer, sound, URLs.
#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <memory>

#include "platform/desktop.h"
#include "platform/effects.h"
#include "platform/engine.h"
#include "platform/startup_trace.h"
#include "sdl/audio.h"
#include "sdl/event_mapper.h"
#include "sdl/frame_cap.h"
#include "sdl/gl_window.h"
#include "sdl/renderer.h"

namespace platform {

namespace {

sdl::WindowParams windowParams(const DesktopOptions& o) {
    // The hints must be in place before SDL's video starts. Touches arrive once, as fingers: the
    // mouse is never turned into a finger.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The device's Back key comes as a key instead of closing the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                   (o.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    return {"Sooth", o.width, o.height, flags};
}

// The renderer is made right after the window: the trace closes the window's phase between them.
const char* headerAfterWindow(const sdl::GlWindow& window) {
    startup::mark("window and GL context");
    return window.shaderHeader();
}

class DesktopBackend : public Backend {
  public:
    explicit DesktopBackend(const DesktopOptions& o)
        : window_(windowParams(o)), renderer_(headerAfterWindow(window_)), cap_(displayRate()) {
        // Vsync where the driver has it; the frame cap holds the rate where it does not.
        if (SDL_GL_SetSwapInterval(1) != 0) SDL_GL_SetSwapInterval(0);
        startup::mark("renderer (shaders, Pango)");
    }
    // The renderer's GL objects belong to this window's context, whichever is current now.
    ~DesktopBackend() override { window_.makeCurrent(); }

    int screenWidth() const override { return drawable().first; }
    int screenHeight() const override { return drawable().second; }
    double nextFrameDelta() override { return cap_.next(); }

    void pollInput(Engine&, InputFrame& frame) override {
        sdl::PixelSpace space;
        auto [w, h] = drawable();
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_.window(), &ww, &wh);
        space.width = w, space.height = h;
        space.mouseScaleX = ww > 0 ? float(w) / float(ww) : 1;
        space.mouseScaleY = wh > 0 ? float(h) / float(wh) : 1;
        SDL_Event e;
        while (SDL_PollEvent(&e)) events_.map(e, space, frame);
    }

    void present(Engine& engine) override {
        if (startup::active()) startup::mark("first frame's logic");
        auto [w, h] = drawable();
        window_.makeCurrent();
        renderer_.drawFrame(engine, w, h);
        SDL_GL_SwapWindow(window_.window());
        // Every frame finished before the next: the driver's queue cannot grow.
        glFinish();
        startup::finish("first frame drawn and presented");
    }

    void openURL(const std::string& url) override {
        if (SDL_OpenURL(url.c_str()) != 0)
            std::fprintf(stderr, "sooth: warning: cannot open %s: %s\n", url.c_str(),
                         SDL_GetError());
    }

    void playSound(const AudioClip& clip, float volume) override {
        sound_.play(clip.path(), volume);
    }

    void setClipboard(const std::string& text) override { SDL_SetClipboardText(text.c_str()); }

  private:
    std::pair<int, int> drawable() const {
        int w = 0, h = 0;
        window_.drawableSize(w, h);
        return {w, h};
    }
    double displayRate() const {
        SDL_DisplayMode mode;
        int display = SDL_GetWindowDisplayIndex(window_.window());
        if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
            return mode.refresh_rate;
        return 60;
    }

    sdl::GlWindow window_;
    sdl::Renderer renderer_;
    sdl::FrameCap cap_;
    sdl::EventMapper events_;
    sdl::SoundPlayer sound_;
};

}  // namespace

std::unique_ptr<Backend> createDesktopBackend(const DesktopOptions& options) {
    return std::make_unique<DesktopBackend>(options);
}

}  // namespace platform
