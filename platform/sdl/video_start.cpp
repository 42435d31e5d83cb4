// Choosing and starting SDL's video driver.
#include "sdl/video_start.h"

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <sstream>

#include "platform/errors.h"
#include "sdl/wayland_probe.h"

namespace platform::sdl {

namespace {

// Turns the environment's SDL_VIDEODRIVER, WAYLAND_DISPLAY and DISPLAY into an ordered list of
// driver names and tries them. Both entry points silence libwayland first, and a Wayland candidate
// is probed before SDL is pointed at it. chooseDriverForHiddenContext() only leaves SDL a hint,
// which has to be set before video starts; startVideo() starts the subsystem itself, one candidate
// at a time, and gathers a refusal from each failure for the exception.
std::vector<std::string> splitList(const std::string& list) {
    std::vector<std::string> names;
    std::stringstream in(list);
    for (std::string name; std::getline(in, name, ',');)
        if (!name.empty()) names.push_back(name);
    return names;
}

std::string valueOf(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// These two drivers start successfully without any display, so a successful SDL start does not
// prove that a window can be seen.
bool drawsNowhere(const char* driver) {
    return driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
}

const char* const kWithoutOne = "sooth today prints the day's prediction without one";
const std::string kNoDisplay =
    std::string("cannot open a window: no display answers (DISPLAY, WAYLAND_DISPLAY); ") + kWithoutOne;

// Why the Wayland display cannot take the window, or empty when it can. Without a plugin and
// without the compositor's own decorations libdecor would print its own lines and draw nothing:
// it is left out, with one warning.
std::string waylandRefusal(bool& noTitleBar) {
    WaylandOffer offer = probeWayland();
    if (!offer.connected) return "cannot connect to the Wayland display";
    if (!offer.seat) return "the Wayland display has no input seat";
    if (!offer.shell) return "the Wayland display cannot show windows (no xdg_wm_base)";
    noTitleBar = !offer.serverDecorations && !decorationPluginInstalled();
    // Set both ways, since a hint outlasts the call, and before SDL starts video, which is when
    // its Wayland driver loads libdecor.
    SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_ALLOW_LIBDECOR, noTitleBar ? "0" : "1");
    return "";
}

}  // namespace

// A non-empty `asked` wins outright: "x11,,wayland" gives x11 then wayland, whatever displays are
// set.
std::vector<std::string> videoDriverCandidates(const char* asked, const char* waylandDisplay, const char* x11Display) {
    if (asked && *asked) return splitList(asked);
    std::vector<std::string> names;
    if (waylandDisplay && *waylandDisplay) names.emplace_back("wayland");
    if (x11Display && *x11Display) names.emplace_back("x11");
    return names;
}

void chooseDriverForHiddenContext() {
    quietWaylandLog();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (asked && *asked) return;
    std::string list;
    for (const std::string& name :
         videoDriverCandidates(nullptr, std::getenv("WAYLAND_DISPLAY"), std::getenv("DISPLAY"))) {
        bool noTitleBar = false;
        if (name == "wayland" && !waylandRefusal(noTitleBar).empty()) continue;
        list += name + ",";
    }
    // With both displays usable this is "wayland,x11,offscreen", with none just "offscreen"; SDL
    // tries the names from left to right.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, (list + "offscreen").c_str());
}

std::string startVideo(const std::function<void(const std::string&)>& warn) {
    quietWaylandLog();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    std::vector<std::string> candidates =
        videoDriverCandidates(asked, std::getenv("WAYLAND_DISPLAY"), std::getenv("DISPLAY"));
    if (candidates.empty()) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw MachineError(kNoDisplay);
        std::string driver = SDL_GetCurrentVideoDriver();
        if (drawsNowhere(driver.c_str())) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            throw MachineError(kNoDisplay);
        }
        return driver;
    }
    std::string why;
    for (const std::string& name : candidates) {
        bool noTitleBar = false;
        std::string refusal = name == "wayland" ? waylandRefusal(noTitleBar) : "";
        if (refusal.empty()) {
            // Override priority beats SDL_VIDEODRIVER in the environment, which may still hold a
            // whole list: SDL must try this one name only.
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, name.c_str(), SDL_HINT_OVERRIDE);
            // Lives for this attempt only: returning or moving to the next candidate stops its
            // thread.
            std::optional<CompositorWatch> watch;
            if (name == "wayland") watch.emplace();
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
                if (noTitleBar && warn) warn("the window has no title bar: install libdecor-0-plugin-1-cairo for one");
                return name;
            }
            refusal = name == "x11" ? "the X11 display \"" + valueOf("DISPLAY") + "\" does not answer"
                                    : name + ": " + SDL_GetError();
        }
        why += (why.empty() ? "" : "; ") + refusal;
    }
    // Takes back the override left by the last candidate tried.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    throw MachineError("cannot open a window: " + why + "; " + kWithoutOne);
}

}  // namespace platform::sdl
