// Where a frame's input comes from: a window's events, or a script; and the window's pace.
#pragma once

#include <vector>

#include "platform/input.h"
#include "platform/stage.h"

namespace platform {

class Scene;

struct InputFrame {
    std::vector<PointerEvent> pointers;
    std::vector<int> keysDown;
    std::vector<int> modifiedKeysDown;  // with Ctrl or Cmd
    bool closeRequested = false;        // the window was closed
};

// The frame about to run, as far as a source of input needs it: a script names its frames and
// the objects it touches.
struct InputMoment {
    int frame = 0;
    const Scene* scene = nullptr;  // null before a scene is loaded
    Stage stage;                   // in window pixels
};

class WindowSource {
public:
    virtual ~WindowSource() = default;
    // The window's drawable size in pixels; the engine fits its portrait stage inside.
    virtual int windowWidth() const = 0;
    virtual int windowHeight() const = 0;
    // Collects the input of the frame that is about to run, in window pixels.
    virtual void pollInput(const InputMoment& moment, InputFrame& frame) = 0;
    // Waits until the next frame is due, after a frame was presented: the display's rate, or a
    // slower one while nobody can see the window. Without a display: at once.
    virtual void paceFrame() {}
};

}  // namespace platform
