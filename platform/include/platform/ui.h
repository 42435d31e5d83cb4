// Screen-space interface elements: rectangles, texts, images and buttons.
#pragma once

#include <functional>
#include <string>

#include "platform/assets.h"
#include "platform/draw_types.h"
#include "platform/math.h"
#include "platform/object.h"

namespace platform {

// The interface is laid out on a portrait reference screen and scaled to fit the real one.
inline constexpr float kReferenceWidth = 1080, kReferenceHeight = 1920;

// Where an element sits: an anchor point in its parent's rectangle (0..1, y down), the offset of
// its centre from that point and its size, both in reference pixels.
class UIRect : public Component {
public:
    Vector2 anchor{0.5f, 0.5f};
    Vector2 offset{};
    Vector2 size{100, 100};
    // Stretch to the parent's whole rectangle instead of using size and offset.
    bool fill = false;

    // The rectangle on a screen of the given size, through the parents' rectangles.
    ScreenRect screenRect(int screenW, int screenH) const;
    // Reference pixels to screen pixels.
    static float scaleFactor(int screenW, int screenH);
};

class UIText : public Component {
public:
    std::string text;
    Color color{};
    float fontSize = 48;  // reference pixels
    bool bold = false;
    // Above 0: a screen reader is told this text, once, as soon as it and every other text so
    // marked show; lower numbers are told first.
    int announce = 0;
};

class UIImage : public Component {
public:
    Sprite* sprite = nullptr;
    Color color{};
    // Fit the picture inside the rectangle without stretching it.
    bool preserveAspect = false;
};

// A control that runs an operation of a component when a touch that began on it ends on it.
class Button : public Component {
public:
    bool interactable = true;
    // The object whose component offers the operation, and the operation's name.
    GameObject* target = nullptr;
    std::string operation;
    // Set by the scene loader from target and operation.
    std::function<void()> onClick;
    std::function<bool()> answers;
    // Whether a press now would do anything: the keyboard focus goes only to such buttons.
    bool answersNow() const { return !answers || answers(); }
    // What a screen reader calls a button without a text of its own, in the interface's language.
    std::string accessibleName;
};

// An interface element that holds a window over the screen (a question with its answers): screen
// readers are told it is a dialog, and what it says, while it shows.
class Dialog : public Component {};

}  // namespace platform
