// What the engine needs from a backend: input, frame timing, drawing and the desktop's services.
#pragma once

#include <string>
#include <vector>

#include "platform/input.h"

namespace platform {

class Engine;
class AudioClip;

struct InputFrame {
    std::vector<PointerEvent> pointers;
    std::vector<int> keysDown;
    std::vector<int> modifiedKeysDown;  // with Ctrl or Cmd
    bool closeRequested = false;        // the window was closed
};

class Backend {
public:
    virtual ~Backend() = default;
    // The window's drawable size in pixels; the engine fits its portrait stage inside.
    virtual int windowWidth() const = 0;
    virtual int windowHeight() const = 0;
    // Collects the input of the frame that is about to run, in window pixels.
    virtual void pollInput(Engine& engine, InputFrame& frame) = 0;
    // Shows the finished frame (draws it, captures it, or does nothing).
    virtual void present(Engine& engine) = 0;
    virtual void openURL(const std::string& url) = 0;
    virtual void playSound(const AudioClip& clip, float volume) = 0;
    virtual void setClipboard(const std::string& /*text*/) {}
};

}  // namespace platform
