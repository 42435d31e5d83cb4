// The window's pacing follows its minimise, hide and focus events.
#include "sdl/window_pacing.h"

#include <algorithm>

namespace platform::sdl {

WindowPacing::WindowPacing(Uint32 windowFlags)
    : minimised_((windowFlags & SDL_WINDOW_MINIMIZED) != 0), hidden_((windowFlags & SDL_WINDOW_HIDDEN) != 0) {}

void WindowPacing::onWindowEvent(Uint8 event) {
    switch (event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            minimised_ = true;
            break;
        // Restored or maximised: a window that was minimised is back on the screen.
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimised_ = false;
            break;
        case SDL_WINDOWEVENT_HIDDEN:
            hidden_ = true;
            break;
        case SDL_WINDOWEVENT_SHOWN:
            hidden_ = false;
            break;
        // A window drawn again by the window manager is on the screen whatever was said before
        // (some window managers restore a minimised window without saying so).
        case SDL_WINDOWEVENT_EXPOSED:
            minimised_ = hidden_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            unfocused_ = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            unfocused_ = false;
            break;
        default:
            break;
    }
}

double WindowPacing::rate(double displayHz) const {
    if (!seen()) return kUnseenHz;
    if (unfocused_) return std::min(displayHz, kUnfocusedHz);
    return displayHz;
}

}  // namespace platform::sdl
