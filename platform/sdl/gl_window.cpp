// Opening the window and its OpenGL context, with the ES fallback that Mesa's EGL may need.
#include "sdl/gl_window.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "platform/address_space.h"
#include "platform/errors.h"
#include "sdl/wayland_probe.h"

namespace platform::sdl {

namespace {

// Under an address-space limit (ulimit -v) too low for it, Mesa crashes inside the context's
// creation: the run is refused first, in one line. What a context takes, measured with Mesa's
// llvmpipe: about 560 MB for the driver and its compiler, and 14 MB for each of its rendering
// threads (one a core, at most 32, or LP_NUM_THREADS).
void refuseWithoutRoomForContext() {
    std::uint64_t limit = addressSpaceLimit();
    if (limit == 0) return;
    unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 32u);
    if (const char* asked = std::getenv("LP_NUM_THREADS"); asked && *asked) threads = unsigned(std::atoi(asked));
    constexpr std::uint64_t kMegabyte = 1 << 20;
    std::uint64_t need = addressSpaceInUse() + (560 + 14 * std::uint64_t(threads)) * kMegabyte;
    if (need <= limit) return;
    throw MachineError("cannot draw: the address-space limit (ulimit -v) is " + std::to_string(limit / kMegabyte) +
                       " MB, drawing needs about " + std::to_string(need / kMegabyte) + " MB");
}

// The size a window draws at, in the desktop's units: one opening full screen or maximised fills
// its display (or the display's usable part), whatever size it was given to go back to.
std::pair<int, int> openingSize(const WindowParams& params) {
    const Uint32 fills = SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED;
    if (!(params.flags & fills)) return {params.width, params.height};
    // A centred or undefined position names its display in its low bits.
    const SDL_Point place{params.x, params.y};
    const int display = SDL_WINDOWPOS_ISCENTERED(params.x) || SDL_WINDOWPOS_ISUNDEFINED(params.x)
                            ? int(params.x & 0xFFFF)
                            : SDL_GetPointDisplayIndex(&place);
    SDL_Rect r{};
    const bool maximised = !(params.flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP));
    const int got = maximised ? SDL_GetDisplayUsableBounds(std::max(display, 0), &r)
                              : SDL_GetDisplayBounds(std::max(display, 0), &r);
    if (got != 0 || r.w <= 0 || r.h <= 0) return {params.width, params.height};
    return {r.w, r.h};
}

// llvmpipe draws on one thread a core by default. At 540x960 four drew the revealed Story for the
// least processor time (more threads cost more in waking than they share out); at 1080x1920 four
// took twice as long a frame as eight or fifteen. So each thread gets about the pixels it has at
// 540x960, and a larger window more threads, up to one a core. Chosen only when the person has
// not chosen (LP_NUM_THREADS), before the driver starts, for the size the window opens at; a
// window resized later keeps them.
std::string chooseDrawingThreads(const WindowParams& params) {
    // What an earlier window chose here is chosen again for this one's size.
    static std::string chosen;
    const char* asked = std::getenv("LP_NUM_THREADS");
    if (asked && *asked && chosen != asked)
        return std::string("drawing: ") + asked + " threads, as LP_NUM_THREADS asks";
    constexpr long long kPixelsEach = 540LL * 960LL / 4;
    const auto [width, height] = openingSize(params);
    const long long pixels = (long long)width * height;
    unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    unsigned want = unsigned(std::clamp((pixels + kPixelsEach / 2) / kPixelsEach, 4LL, 32LL));
    chosen = std::to_string(std::min(want, cores));
    // Written only when it changes: other threads may be reading the environment.
    if (!asked || chosen != asked) setenv("LP_NUM_THREADS", chosen.c_str(), 1);
    return "drawing: " + chosen + " threads for a " + std::to_string(width) + "x" + std::to_string(height) + " window";
}

}  // namespace

GlWindow::GlWindow(const WindowParams& params) {
    // Video first: the threads are chosen for the display a full-screen window fills.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw MachineError(std::string("cannot start SDL video: ") + SDL_GetError());
    threads_ = chooseDrawingThreads(params);
    try {
        refuseWithoutRoomForContext();
    } catch (...) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw;
    }
    GlFlavor other = params.preferred == GlFlavor::Core33 ? GlFlavor::Es30 : GlFlavor::Core33;
    std::optional<CompositorWatch> watch;
    if (const char* driver = SDL_GetCurrentVideoDriver(); driver && SDL_strcmp(driver, "wayland") == 0) watch.emplace();
    if (open(params, params.preferred) || open(params, other)) return;
    std::string why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw MachineError("cannot open an OpenGL 3.3 or OpenGL ES 3.0 window: " + why);
}

bool GlWindow::open(const WindowParams& params, GlFlavor flavor) {
    // SDL picks the GL library when the window is created, so each flavour gets its own window.
    SDL_GL_ResetAttributes();
    bool es = flavor == GlFlavor::Es30;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Nothing is drawn with a depth test: a depth buffer would only be cleared every frame.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    window_ = SDL_CreateWindow(params.title.c_str(), params.x, params.y, params.width, params.height,
                               SDL_WINDOW_OPENGL | params.flags);
    if (!window_) return false;
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    flavor_ = flavor;
    return true;
}

GlWindow::~GlWindow() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

const char* GlWindow::shaderHeader() const {
    return flavor_ == GlFlavor::Es30 ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
}

}  // namespace platform::sdl
