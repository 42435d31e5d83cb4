// Mapping SDL's mouse, touch, key and window events into one frame's input.
#include "sdl/event_mapper.h"

#include <algorithm>

#include "platform/input.h"

namespace platform::sdl {

// Ends every held press without a release. Forgetting them here also makes map() drop their later
// moves and releases, which no longer match anything held. The fingers' cancels carry a zero
// position, as only their ids are kept.
void EventMapper::cancelAll(InputFrame& frame) {
    if (mouseDown_) frame.pointers.push_back({PointerEvent::Cancel, kMouseId, mouseAt_});
    mouseDown_ = false;
    for (auto& [sdlId, id] : fingers_) frame.pointers.push_back({PointerEvent::Cancel, id, {}});
    fingers_.clear();
}

// Appends to the frame in the order the events come. Which presses are held is remembered between
// calls, so a press and its release may fall in different frames.
void EventMapper::map(const SDL_Event& e, const PixelSpace& space, InputFrame& frame) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL repeats every touch as a mouse event too: the finger events already count it.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            // Mouse positions come in window units: on a window 540 wide with 1080 pixels to draw
            // on, the scale is 2 and x 100 becomes 200.
            Vector2 at{float(e.button.x) * space.mouseScaleX, float(e.button.y) * space.mouseScaleY};
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // Only a change counts: a release after cancelAll(), or one whose press was never
            // seen, adds nothing.
            if (down == mouseDown_) return;
            mouseDown_ = down;
            mouseAt_ = at;
            frame.pointers.push_back({down ? PointerEvent::Down : PointerEvent::Up, kMouseId, at});
            return;
        }
        case SDL_MOUSEMOTION: {
            // Moves count only while the left button is held, so hovering sends nothing.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return;
            mouseAt_ = {float(e.motion.x) * space.mouseScaleX, float(e.motion.y) * space.mouseScaleY};
            frame.pointers.push_back({PointerEvent::Move, kMouseId, mouseAt_});
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The mirror of the mouse's check: touches SDL makes out of the mouse are already
            // counted as the mouse.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            // Finger positions are shares of the window, from 0 to 1, so they are multiplied by
            // the drawable size and need no mouse scale.
            Vector2 at{e.tfinger.x * float(space.width), e.tfinger.y * float(space.height)};
            auto it =
                std::find_if(fingers_.begin(), fingers_.end(), [&](auto& f) { return f.first == e.tfinger.fingerId; });
            if (e.type == SDL_FINGERDOWN) {
                if (it != fingers_.end()) return;
                // SDL may use a finger's id again, so each press gets a number of its own. It is
                // stored before the increment below, so the list and the event carry the same one.
                fingers_.emplace_back(e.tfinger.fingerId, nextFingerId_);
                frame.pointers.push_back({PointerEvent::Down, nextFingerId_++, at});
            } else if (it != fingers_.end()) {
                bool up = e.type == SDL_FINGERUP;
                frame.pointers.push_back({up ? PointerEvent::Up : PointerEvent::Move, it->second, at});
                // Erased only after the event has read the finger's number from the entry.
                if (up) fingers_.erase(it);
            }
            return;
        }
        case SDL_KEYDOWN: {
            // A held key counts once, however long it stays down.
            if (e.key.repeat) return;
            SDL_Keycode k = e.key.keysym.sym;
            bool ctrl = e.key.keysym.mod & (KMOD_CTRL | KMOD_GUI);
            bool enter = k == SDLK_RETURN || k == SDLK_RETURN2 || k == SDLK_KP_ENTER;
            // Returns before Enter is looked at below, so Alt+Enter does not also press what has
            // the focus. The flag waits until the backend takes it after the event loop.
            if (k == SDLK_F11 || (enter && (e.key.keysym.mod & KMOD_ALT))) {
                toggleFullscreen_ = true;
                return;
            }
            if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) frame.keysDown.push_back(key_code::Escape);
            // Ctrl+Q and Ctrl+W leave the way Escape does on the screen shown, even over the ad.
            if (ctrl && (k == SDLK_q || k == SDLK_w)) frame.modifiedKeysDown.push_back(key_code::Q);
            if (k == SDLK_SPACE) frame.keysDown.push_back(key_code::Space);
            if (enter && !ctrl) frame.keysDown.push_back(key_code::Enter);
            // Shift+Tab is caught here first; the forward branch tests Tab without looking at
            // Shift.
            bool back = k == SDLK_UP || k == SDLK_LEFT || (k == SDLK_TAB && (e.key.keysym.mod & KMOD_SHIFT));
            if (!ctrl && back)
                frame.keysDown.push_back(key_code::FocusPrevious);
            else if (!ctrl && (k == SDLK_TAB || k == SDLK_DOWN || k == SDLK_RIGHT))
                frame.keysDown.push_back(key_code::FocusNext);
            if (k == SDLK_c && ctrl) frame.modifiedKeysDown.push_back(key_code::C);
            if (k == SDLK_s && ctrl) frame.modifiedKeysDown.push_back(key_code::S);
            return;
        }
        case SDL_CONTROLLERBUTTONDOWN:
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) frame.keysDown.push_back(key_code::Enter);
            return;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) frame.closeRequested = true;
            // A press whose release another window will get must not stay held for ever.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) cancelAll(frame);
            return;
        // Also the way an ending signal arrives, pushed by the backend as a quit. A window close
        // before it in the same frame sets the same flag, so both count as one request.
        case SDL_QUIT:
            frame.closeRequested = true;
            return;
        default:
            return;
    }
}

}  // namespace platform::sdl
