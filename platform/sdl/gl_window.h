// A window with an OpenGL context: 3.3 core where the driver offers it, OpenGL ES 3.0 otherwise.
#pragma once

#include <SDL.h>

#include <string>

namespace platform::sdl {

enum class GlFlavor { Core33, Es30 };

struct WindowParams {
    std::string title;
    int width = 0, height = 0;
    Uint32 flags = 0;  // added to SDL_WINDOW_OPENGL
    // Try the other flavour only when the preferred one fails.
    GlFlavor preferred = GlFlavor::Core33;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
};

// Owns SDL's video subsystem for its lifetime, the window and its current context.
class GlWindow {
public:
    // Throws MachineError with one line when neither flavour gives a context.
    explicit GlWindow(const WindowParams& params);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* window() const { return window_; }
    GlFlavor flavor() const { return flavor_; }
    // The first line of every shader for this context.
    const char* shaderHeader() const;
    void makeCurrent() const { SDL_GL_MakeCurrent(window_, context_); }
    // Size of the drawable in pixels (differs from the window size on high-density screens).
    void drawableSize(int& w, int& h) const { SDL_GL_GetDrawableSize(window_, &w, &h); }
    // For --verbose: how many threads the software renderer draws on, and why.
    const std::string& drawingThreads() const { return threads_; }

private:
    bool open(const WindowParams& params, GlFlavor flavor);
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    GlFlavor flavor_ = GlFlavor::Core33;
    std::string threads_;
};

}  // namespace platform::sdl
