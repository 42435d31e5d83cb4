// Routes a frame's input: from window pixels to the stage's, keys that stand for touches, the
// keyboard focus, the modal ad's gating and the scene's button clicks.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "platform/focus.h"
#include "platform/math.h"
#include "platform/stage.h"

namespace platform {

class Ads;
class EventLog;
class GameObject;
class Input;
class Scene;
struct InputFrame;

class InputRouter {
public:
    InputRouter(Input& input, Ads& ads, EventLog& events);
    InputRouter(const InputRouter&) = delete;
    InputRouter& operator=(const InputRouter&) = delete;

    // Hands the frame's input to the ad or to the scene (which may be null) and fires the
    // buttons whose touch ended on them.
    void route(InputFrame& frame, Scene* scene, const Stage& stage);
    // The rectangle the keyboard focus ring goes around, in stage pixels: only while a focused
    // button can be pressed and no ad covers the screen.
    std::optional<ScreenRect> focusRing(const Scene* scene, const Stage& stage) const;
    // The focused button's object, under the same conditions as the ring; null otherwise.
    const GameObject* focusedObject(const Scene* scene, const Stage& stage) const;
    // A new scene starts without focus.
    void clearFocus() { focus_.clear(); }
    // Whether the ad was shown when this frame's input arrived: it takes that input whole.
    bool adTakesInput() const { return adTakesInput_; }

private:
    void keysAsTouches(InputFrame& frame, Scene* scene, const Stage& stage);
    void clickButtons(Scene& scene);

    Input& input_;
    Ads& ads_;
    EventLog& events_;
    // Button pressed by each finger, to fire only when the touch ends on the same button.
    std::vector<std::pair<int, const void*>> pressed_;
    ButtonFocus focus_;
    bool adTakesInput_ = false;
};

}  // namespace platform
