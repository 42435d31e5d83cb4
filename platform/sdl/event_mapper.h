// SDL events to the engine's input: mouse and fingers as touches, Escape/Back, Space, Ctrl+C,
// close; the desktop's habits: Enter (and a gamepad's A) as a touch, Ctrl+Q/Ctrl+W as Escape,
// F11 and Alt+Enter asking for full screen.
#pragma once

#include <SDL.h>

#include <utility>
#include <vector>

#include "platform/window_source.h"

namespace platform::sdl {

// From SDL's coordinates to the drawable's pixels.
struct PixelSpace {
    float mouseScaleX = 1, mouseScaleY = 1;  // window points to pixels (high-density screens)
    int width = 0, height = 0;               // drawable size: fingers come normalised to 0..1
};

class EventMapper {
public:
    // The mouse is touch 0; each finger gets its own id for as long as it is down.
    static constexpr int kMouseId = 0;
    void map(const SDL_Event& event, const PixelSpace& space, InputFrame& frame);
    // Whether full screen was asked for (F11, Alt+Enter) since the last call.
    bool takeFullscreenToggle() { return std::exchange(toggleFullscreen_, false); }

private:
    void cancelAll(InputFrame& frame);
    std::vector<std::pair<SDL_FingerID, int>> fingers_;
    int nextFingerId_ = 1;
    bool mouseDown_ = false;
    bool toggleFullscreen_ = false;
    Vector2 mouseAt_{};
};

}  // namespace platform::sdl
