// Keyboard focus over the scene's buttons: the desktop's way to reach what only a touch could.
#pragma once

#include <optional>

#include "platform/math.h"
#include "platform/ui.h"

namespace platform {

class Scene;

// Below this opacity an element is not seen (a fade's last step leaves it at a hundredth): it is
// neither focused nor offered to a screen reader.
inline constexpr float kFaintestSeen = 0.05f;

// Holds at most one button; sizes are the stage's, in pixels. Only buttons that show, that a
// touch at the centre of their rectangle would press right now (the same hit test as touches),
// whose operation would answer that press and whose rectangle lies wholly on the stage take the
// focus, in reading order: top to bottom, then left to right.
// The button's rectangle, when the focus could go to it now: the buttons a screen reader is
// offered to press, too.
std::optional<ScreenRect> pressableRect(const Scene& scene, const Button& button, int width, int height);

class ButtonFocus {
public:
    // To the next pressable button after the focused one (step 1) or the one before it (step
    // -1), wrapping round; without a pressable focused button, to the first or the last.
    void move(const Scene& scene, int width, int height, int step);
    // Where a touch presses the focused button, while it still would; nullopt otherwise.
    std::optional<Vector2> point(const Scene& scene, int width, int height) const;
    // The rectangle the focus ring goes around (an interface element's, or the square around a
    // world object's projection), while the focused button can be pressed.
    std::optional<ScreenRect> ring(const Scene& scene, int width, int height) const;
    // The focused button's object, while it can be pressed; null otherwise.
    const GameObject* focusedObject(const Scene& scene, int width, int height) const;
    void clear() { focused_ = nullptr; }

private:
    // The focused button's object: compared with the scene's before it is used, never kept alive.
    const GameObject* focused_ = nullptr;
};

}  // namespace platform
