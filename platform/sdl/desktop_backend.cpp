// The window backend: SDL window and input, paced frames drawn by the renderer, sound, URLs; the
// window's first size and its kept place.
#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "a11y/accessible_window.h"
#include "media/decode_pool.h"
#include "media/early_pictures.h"
#include "media/picture_cache.h"
#include "media/picture_decodes.h"
#include "media/png_files.h"
#include "platform/accessible_view.h"
#include "platform/desktop.h"
#include "platform/effects.h"
#include "platform/ending_signals.h"
#include "platform/errors.h"
#include "platform/stage.h"
#include "platform/startup_trace.h"
#include "sdl/audio.h"
#include "sdl/clipboard_handover.h"
#include "sdl/event_mapper.h"
#include "sdl/frame_cap.h"
#include "sdl/gl_window.h"
#include "sdl/url_opener.h"
#include "sdl/video_start.h"
#include "sdl/wayland_probe.h"
#include "sdl/window_pacing.h"
#include "sdl/window_place.h"
#include "sdl/window_presenter.h"

namespace platform {

namespace {

// SDL's own log lines (and those of the libraries it loads) are for developers: a person's
// terminal gets our one-line warnings only.
void quietSdlLog() { SDL_LogSetAllPriority(SDL_LOG_PRIORITY_CRITICAL); }

sdl::WindowPlace usableArea() {
    SDL_Rect r{0, 0, 540, 960};
    if (SDL_GetDisplayUsableBounds(0, &r) != 0 && SDL_GetDisplayBounds(0, &r) != 0) r = {0, 0, 540, 960};
    return {r.x, r.y, r.w, r.h};
}

// Where the window opens: the size asked for, else the size and place kept from the last run,
// else a portrait window fitting the display. Only a kept place is the window's inside already.
struct OpeningPlace {
    sdl::WindowPlace place;
    bool kept = false;
    std::string driver;  // SDL's video driver: "wayland", "x11", ...
};

// Video stays started from the driver's choice to the window (which holds its own start): a
// second start would connect again, and SDL's Wayland start crashes when the compositor goes away
// in the middle of it.
struct VideoStarted {
    VideoStarted() = default;
    VideoStarted(const VideoStarted&) = delete;
    VideoStarted& operator=(const VideoStarted&) = delete;
    ~VideoStarted() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

// Wayland gives clients no positions: there the kept state is the size alone.
bool placesWindows(const std::string& driver) { return driver != "wayland"; }

OpeningPlace choosePlace(const DesktopOptions& o) {
    auto warn = o.warn ? o.warn : [](const std::string&) {};
    std::string driver = sdl::startVideo(warn);
    if (o.tell) o.tell("video driver: " + driver);
    sdl::WindowPlace usable = usableArea();
    if (o.width > 0 && o.height > 0) return {sdl::centredPlace(o.width, o.height, usable), false, driver};
    if (!o.stateFile.empty())
        if (auto kept = sdl::readPlace(o.stateFile, warn)) {
            if (!placesWindows(driver)) return {sdl::keptSizeOn(*kept, usable), false, driver};
            // A size kept without a place (on Wayland) opens centred as a first window does.
            if (!kept->placed) {
                sdl::WindowPlace centred = sdl::centredPlace(kept->width, kept->height, usable);
                centred.shown = kept->shown;
                return {centred, false, driver};
            }
            return {sdl::keptPlaceOn(*kept, usable), true, driver};
        }
    return {sdl::firstPlace(usable), false, driver};
}

sdl::WindowParams windowParams(const DesktopOptions& o, const sdl::WindowPlace& place) {
    // The hints must be in place before SDL's video starts. Touches arrive once, as fingers: the
    // mouse is never turned into a finger.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The device's Back key comes as a key instead of closing the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // Full screen when asked, or maximised or full screen as it closed last time: the place is the
    // one it goes back to.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen || place.shown == sdl::WindowShown::FullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (place.shown == sdl::WindowShown::Maximised) flags |= SDL_WINDOW_MAXIMIZED;
    sdl::WindowParams params{"Sooth", place.width, place.height, flags};
    params.x = place.x, params.y = place.y;
    return params;
}

// The window's icon, decoded on the pool while the window opens and the first frames draw: it
// is not needed for the first frame. Null without a data folder.
media::DecodePool::Handle decodeIcon(const std::string& dataRoot) {
    if (dataRoot.empty()) return nullptr;
    return media::decodePool().submit([path = dataRoot + "/pictures/icon.png"] {
        media::DecodeOptions options;
        options.coverWidth = options.coverHeight = 64;
        return media::decodePng(path, options);
    });
}

// The window's own icon for the title bar, the task bar and the window switcher (desktops that
// find the installed launcher by the window's class show its icon anyway; the others ask the
// window). Without the picture the window keeps the desktop's stand-in.
void setIcon(SDL_Window* window, media::DecodedPicture icon) {
    if (icon.levels.empty()) return;
    const media::DecodedPicture::Level& level = icon.levels[0];
    unsigned char* rgba = icon.rgba.data() + level.offset;
    // SDL takes straight alpha; the decoder gives premultiplied.
    for (std::size_t i = 0, n = std::size_t(level.width) * std::size_t(level.height) * 4; i < n; i += 4) {
        unsigned a = rgba[i + 3];
        if (a == 0 || a == 255) continue;
        for (std::size_t c = 0; c < 3; ++c)
            rgba[i + c] = (unsigned char)(std::min(255u, (rgba[i + c] * 255u + a / 2) / a));
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgba, level.width, level.height, 32, level.width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

class DesktopBackend : public Backend {
public:
    DesktopBackend(const DesktopOptions& o, const OpeningPlace& opening, media::DecodePool::Handle icon)
        : window_(windowParams(o, opening.place)),
          presenter_(window_, o.presented, o.tell, o.now),
          displayHz_(o.displayRate > 0 ? o.displayRate : displayRate()),
          cap_(displayHz_, {o.now, o.sleepUntil}),
          pacing_(SDL_GetWindowFlags(window_.window())),
          stateFile_(o.stateFile),
          warn_(o.warn),
          opening_(opening),
          icon_(std::move(icon)),
          waylandDisplay_(waylandDisplayOf(window_.window())) {
        plainSeen_ = opening.place.shown == sdl::WindowShown::Plain;
        presenter_.useDisplayRate(displayHz_);
        SDL_SetWindowMinimumSize(window_.window(), sdl::kSmallestSide, sdl::kSmallestSide);
        // Vsync where the driver has it; the frame cap holds the rate where it does not.
        if (SDL_GL_SetSwapInterval(1) != 0) SDL_GL_SetSwapInterval(0);
        // A gamepad's A button stands for Enter; pads plugged in later announce themselves.
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
        startup::mark("renderer (shaders, Pango)");
    }
    ~DesktopBackend() override {
        keepPlace();
        keepClipboard();
        for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    int windowWidth() const override { return drawable().first; }
    int windowHeight() const override { return drawable().second; }

    void pollInput(const InputMoment&, InputFrame& frame) override {
        sdl::PixelSpace space;
        auto [w, h] = drawable();
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_.window(), &ww, &wh);
        space.width = w, space.height = h;
        space.mouseScaleX = ww > 0 ? float(w) / float(ww) : 1;
        space.mouseScaleY = wh > 0 ? float(h) / float(wh) : 1;
        checkDisplayAnswers();
        SDL_Event e;
        // The desktop ending the session (SIGTERM, SIGHUP), or Ctrl+C in a terminal: a quit.
        if (takeEndingSignal()) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
        while (SDL_PollEvent(&e)) {
            // A window uncovered or resized may have lost its pixels: the next frame draws them.
            if (e.type == SDL_WINDOWEVENT) {
                presenter_.forgetFrame();
                pacing_.onWindowEvent(e.window.event);
                if (e.window.event == SDL_WINDOWEVENT_RESTORED) plainSeen_ = true;
            }
            if (e.type == SDL_WINDOWEVENT &&
                (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
                placeSettlesIn_ = kPlaceSettlePolls;
            if (e.type == SDL_QUIT) checkDisplayAnswers();
            if (e.type == SDL_CONTROLLERDEVICEADDED)
                if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) pads_.push_back(pad);
            events_.map(e, space, frame);
        }
        if (icon_ && media::decodePool().ready(icon_)) {
            setIcon(window_.window(), media::decodePool().take(icon_));
            icon_.reset();
        }
        pressesFromReaders(frame);
        if (events_.takeFullscreenToggle()) toggleFullscreen();
        if (framePollsLeft_ > 0) fitFrameOnDisplay();
        // Kept as soon as a move or resize has settled: a screen that ends by killing its
        // process never reaches the destructor.
        if (placeSettlesIn_ > 0 && --placeSettlesIn_ == 0) keepPlace();
    }

    void present(FrameContent& content) override {
        if (startup::active()) startup::mark("first frame's logic");
        // A window nobody can see draws nothing; its logic steps on.
        if (pacing_.seen()) presenter_.drawIfChanged(content);
        // Readers follow the stage whether or not anyone sees it.
        publishAccessible(content);
        startup::finish("first frame drawn and presented");
    }

    void paceFrame() override {
        cap_.setRate(pacing_.rate(displayHz_));
        cap_.wait();
    }

    void openURL(const std::string& url) override {
        sdl::openWithDesktop(
            url, warn_ ? warn_ : [](const std::string& w) { std::fprintf(stderr, "sooth: warning: %s\n", w.c_str()); });
    }

    void playSound(const AudioClip& clip, float volume) override { sound_.play(clip.path(), volume); }

    void setClipboard(const std::string& text) override {
        SDL_SetClipboardText(text.c_str());
        // SDL's X11 clipboard goes with the program; what was copied is handed to the clipboard
        // manager at the end. Asking SDL whether it has text makes it send its claim first.
        const char* driver = SDL_GetCurrentVideoDriver();
        if (!driver || SDL_strcmp(driver, "x11") != 0) return;
        if (!clipboard_) clipboard_ = sdl::ClipboardHandover::open();
        if (!clipboard_ || !SDL_HasClipboardText()) return;
        clipboard_->copied(text);
    }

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
    // The window manager's frame is known only once the window shows; until then SDL places the
    // frame's corner where the inside was asked to be. Once it is known, a kept window goes back
    // exactly where it was and a new one has its frame centred, the whole frame, title bar
    // included, on the display. Asked again for a few frames, until the frame is reported; a
    // window that opened full screen waits until it first leaves it.
    void fitFrameOnDisplay() {
        SDL_Window* w = window_.window();
        if (SDL_GetWindowFlags(w) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)) return;
        --framePollsLeft_;
        sdl::FrameEdges f;
        SDL_Rect u;
        if (SDL_GetWindowBordersSize(w, &f.top, &f.left, &f.bottom, &f.right) != 0 || f.top <= 0 ||
            SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(w)), &u) != 0)
            return;
        framePollsLeft_ = 0;
        sdl::WindowPlace now;
        SDL_GetWindowPosition(w, &now.x, &now.y);
        SDL_GetWindowSize(w, &now.width, &now.height);
        sdl::WindowPlace wanted = now;
        if (opening_.kept) wanted.x = opening_.place.x, wanted.y = opening_.place.y;
        sdl::WindowPlace fitted = sdl::framedPlace(wanted, f, {u.x, u.y, u.w, u.h}, !opening_.kept);
        if (fitted == now) return;
        if (fitted.width != now.width || fitted.height != now.height) SDL_SetWindowSize(w, fitted.width, fitted.height);
        SDL_SetWindowPosition(w, fitted.x, fitted.y);
    }
    // A failed display connection ends the run with one line and status 1. SDL sends a quit for
    // it, which is not the person's, or (when the GL driver met the failure first) nothing at all:
    // the connection is asked at every poll.
    void checkDisplayAnswers() const {
        if (sdl::waylandConnectionLost(waylandDisplay_))
            throw MachineError("the Wayland display went away (its compositor ended)");
    }
    static wl_display* waylandDisplayOf(SDL_Window* window) {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_WAYLAND) return nullptr;
        return info.info.wl.display;
    }
    // A screen reader's press is a touch at the button's centre, begun and ended: the next
    // frame sees it end, as a tap's.
    void pressesFromReaders(InputFrame& frame) {
        accessible_.iterate();
        Stage stage = fitStage(drawable().first, drawable().second);
        for (Vector2 p : accessible_.takePresses()) {
            Vector2 at{p.x + float(stage.x), p.y + float(stage.y)};
            frame.pointers.push_back({PointerEvent::Down, kReaderTouchId, at});
            frame.pointers.push_back({PointerEvent::Up, kReaderTouchId, at});
        }
    }
    // The stage as screen readers are told it, only while the window is on the bus.
    void publishAccessible(FrameContent& content) {
        if (!accessible_.published()) return;
        const AccessibleView& view = content.accessibleView();
        a11y::WindowGeometry g;
        SDL_Window* w = window_.window();
        SDL_GetWindowPosition(w, &g.x, &g.y);
        SDL_GetWindowSize(w, &g.width, &g.height);
        g.pixelsPerUnit = g.width > 0 ? float(drawable().first) / float(g.width) : 1;
        g.stage = fitStage(drawable().first, drawable().second);
        g.active = (SDL_GetWindowFlags(w) & SDL_WINDOW_INPUT_FOCUS) != 0;
        accessible_.publish(view, g);
    }
    void toggleFullscreen() {
        bool full = SDL_GetWindowFlags(window_.window()) & SDL_WINDOW_FULLSCREEN;
        if (!full) keepPlace();
        SDL_SetWindowFullscreen(window_.window(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    // The size and place a person gave the window, for the next start, and whether it is
    // maximised or full screen: then the plain window's size and place it had before, to go back
    // to. A minimised window changes nothing.
    void keepPlace() {
        Uint32 flags = SDL_GetWindowFlags(window_.window());
        if (stateFile_.empty() || (flags & SDL_WINDOW_MINIMIZED)) return;
        sdl::WindowPlace p;
        if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)) {
            p = plain_.value_or(opening_.place);
            p.placed = p.placed && placesWindows(opening_.driver);
            p.shown = (flags & SDL_WINDOW_FULLSCREEN) ? sdl::WindowShown::FullScreen : sdl::WindowShown::Maximised;
        } else if (!plainSeen_) {
            // Opened maximised or full screen: until the window is first restored, the window
            // manager's own news of the state may come after the new size.
            p = opening_.place;
        } else {
            p.placed = placesWindows(opening_.driver);
            if (p.placed) SDL_GetWindowPosition(window_.window(), &p.x, &p.y);
            SDL_GetWindowSize(window_.window(), &p.width, &p.height);
            plain_ = p;
        }
        if (kept_ && *kept_ == p) return;
        kept_ = p;
        sdl::writePlace(
            stateFile_, p, warn_ ? warn_ : [](const std::string&) {});
    }

    // Where a clipboard manager runs, it keeps the copied text once the program has ended;
    // without one the text goes with the program, as on any X11 desktop.
    void keepClipboard() {
        if (!clipboard_) return;
        sdl::Handover h = clipboard_->handOver(std::chrono::seconds(2));
        if ((h == sdl::Handover::NoAnswer || h == sdl::Handover::Refused) && warn_)
            warn_("the clipboard manager did not keep the copied text");
    }

    // First, so that an ending signal is a quit from before the window can be seen (the desktop
    // may end the session while the renderer is still being made) until after it is gone.
    EndingSignalsAsQuit asQuit_;
    sdl::GlWindow window_;
    sdl::WindowPresenter presenter_;
    double displayHz_;
    a11y::AccessibleWindow accessible_{"Sooth"};
    sdl::FrameCap cap_;
    sdl::WindowPacing pacing_;
    sdl::EventMapper events_;
    sdl::SoundPlayer sound_;
    std::string stateFile_;
    std::function<void(const std::string&)> warn_;
    std::optional<sdl::WindowPlace> kept_;   // as last written
    std::optional<sdl::WindowPlace> plain_;  // the last plain window's, not maximised nor full screen
    // Whether the window has been a plain one: from the start, or once restored.
    bool plainSeen_ = true;
    std::vector<SDL_GameController*> pads_;
    OpeningPlace opening_;
    std::unique_ptr<sdl::ClipboardHandover> clipboard_;
    media::DecodePool::Handle icon_;  // until it is decoded and set
    wl_display* waylandDisplay_;      // null on other display servers
    int framePollsLeft_ = 120;
    // Polls (about half a second) without a move or resize before the place is kept.
    static constexpr int kPlaceSettlePolls = 30;
    int placeSettlesIn_ = 0;
};

}  // namespace

std::unique_ptr<Backend> createDesktopBackend(const DesktopOptions& options) {
    quietSdlLog();
    // SIGTERM, SIGINT and SIGHUP are the program's own: they reach the window as a quit.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    OpeningPlace opening = choosePlace(options);
    VideoStarted started;
    Stage stage = fitStage(opening.place.width, opening.place.height);
    // Decoding runs while the window and its context are made. A full screen's size is not
    // known yet: its pictures decode when first drawn.
    if (options.cachePictures && options.pictureCacheMegabytes > 0)
        media::usePictureCache(media::defaultPictureCacheFolder(),
                               std::uint64_t(options.pictureCacheMegabytes * 1024 * 1024));
    if (!options.sceneFile.empty() && !options.fullscreen && opening.place.shown == sdl::WindowShown::Plain)
        media::preloadScenePictures(options.sceneFile, options.dataRoot, stage.width, stage.height);
    media::DecodePool::Handle icon = decodeIcon(options.dataRoot);
    startup::mark("picture decodes started");
    return std::make_unique<DesktopBackend>(options, opening, std::move(icon));
}

}  // namespace platform
