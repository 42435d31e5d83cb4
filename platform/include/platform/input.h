// Touches with their phases and keys that went down this frame.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/math.h"

namespace platform {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vector2 position;  // pixels, y down from the top-left corner
    TouchPhase phase = TouchPhase::Began;
};

namespace key_code {
inline constexpr int Enter = 13;   // also keypad Enter and a gamepad's A button
inline constexpr int Escape = 27;  // also the device's Back key
inline constexpr int Space = 32;
inline constexpr int C = 'c';
inline constexpr int S = 's';
inline constexpr int Q = 'q';  // with the modifier: the desktop's quit (Ctrl+Q, Ctrl+W)
// The keyboard focus moves to the next button (Tab, the Down and Right arrows) or the previous
// one (Shift+Tab, Up, Left); Enter then presses it.
inline constexpr int FocusNext = 9;
inline constexpr int FocusPrevious = -9;
}  // namespace key_code

// What a backend saw since the previous frame.
struct PointerEvent {
    enum Kind { Down, Move, Up, Cancel } kind;
    int id;
    Vector2 position;
};

// The finger of a touch that a key stands for: the screens see it, buttons never do.
inline constexpr int kKeyTouchId = -1;
// The finger of the touch with which Enter presses the focused button: buttons see it as any.
inline constexpr int kFocusTouchId = -2;
// The finger of the touch with which a screen reader presses a button: buttons see it as any.
inline constexpr int kReaderTouchId = -3;

class Input {
public:
    // Touches of this frame, in the order they began.
    int touchCount() const { return blocked() ? 0 : static_cast<int>(touches_.size()); }
    const Touch& getTouch(int index) const { return touches_.at(index); }
    // Whether the key went down in this frame.
    bool getKeyDown(int key) const;
    bool getKeyDownModified(int key) const;  // with Ctrl or Cmd held

    // Room for ten fingers and keys at once, so that the first touches allocate nothing.
    Input();
    // Engine side: turns the backend's events into this frame's touches. A touch that begins
    // and ends between two frames is still seen as Began in one frame and Ended in the next.
    void beginFrame(const std::vector<PointerEvent>& events, const std::vector<int>& keysDown,
                    const std::vector<int>& modifiedKeysDown);
    // While a modal overlay takes the input, the scene sees no touches and no keys.
    void setBlocker(std::function<bool()> blocker) { blocker_ = std::move(blocker); }
    bool blocked() const { return consumed_ || (blocker_ && blocker_()); }
    // The overlay used this frame's input: the scene sees none of it.
    void consumeFrame() { consumed_ = true; }
    // Every touch of this frame, whether or not the scene may see it.
    const std::vector<Touch>& rawTouches() const { return touches_; }
    bool rawKeyDown(int key) const;

private:
    std::vector<Touch> touches_;
    // Ends (Ended or Canceled) that arrived in the frame their touch began, delivered next frame.
    std::vector<std::pair<int, TouchPhase>> pendingEnds_;
    std::vector<int> keys_, modifiedKeys_;
    std::function<bool()> blocker_;
    bool consumed_ = false;
};

}  // namespace platform
