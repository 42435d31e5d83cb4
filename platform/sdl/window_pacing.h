// How often the window draws, from what the window manager says about it: at the display's rate
// while it has the focus, at a reduced rate while another window has it, not at all while it is
// minimised or hidden. The scene's logic keeps its 60 steps a second in every case: a window out
// of sight steps without drawing, so its clock, its sounds and its timers go on as they would.
#pragma once

#include <SDL.h>

namespace platform::sdl {

class WindowPacing {
public:
    // Decorative motion of a visible window that another window has the focus from.
    static constexpr double kUnfocusedHz = 20;
    // A window out of sight still wakes to step its logic, a few steps at a time.
    static constexpr double kUnseenHz = 20;

    // A window is taken as seen and focused until its window manager says otherwise: a window
    // just opened normally has the focus, and drivers without a window manager send no focus
    // events at all.
    explicit WindowPacing(Uint32 windowFlags = 0);
    // Takes in one of the window's SDL_WINDOWEVENT_* events.
    void onWindowEvent(Uint8 event);
    bool seen() const { return !minimised_ && !hidden_; }
    bool focused() const { return seen() && !unfocused_; }
    // Frames a second to present at, for a display of displayHz.
    double rate(double displayHz) const;

private:
    bool minimised_ = false, hidden_ = false, unfocused_ = false;
};

}  // namespace platform::sdl
