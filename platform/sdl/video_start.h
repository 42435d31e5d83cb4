// Which display server the window uses: the one SDL_VIDEODRIVER names, else native Wayland where
// WAYLAND_DISPLAY is set, then X11 where DISPLAY is set.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform::sdl {

// The drivers to try, in order, from the environment's values (null: unset). Empty: SDL's own
// choice, which without a display is a driver that draws nowhere.
std::vector<std::string> videoDriverCandidates(const char* asked, const char* waylandDisplay, const char* x11Display);

// Starts SDL's video subsystem on the first candidate that answers and returns the driver's name;
// it stays the driver of every later start in this process. A Wayland display without an input
// seat is passed over (SDL's driver would crash on it). Throws MachineError with one line when
// no display answers; `warn` gets one line when the window will have no title bar.
std::string startVideo(const std::function<void(const std::string&)>& warn);

// Before a hidden window that only carries a GL context (cards, screenshots): the user's driver,
// else the display servers a window would use where they take one, then SDL's offscreen driver
// (Mesa's EGL needs no display), so that a machine without a display still draws.
void chooseDriverForHiddenContext();

}  // namespace platform::sdl
