// The screen that the scenes see: the portrait stage inside the window, as it is now.
#pragma once

#include "platform/stage.h"

namespace platform {

class WindowSource;

class Screen {
public:
    explicit Screen(const WindowSource& window) : window_(window) {}
    // Follows the window: a resized window gives a new stage from the next call on.
    Stage stage() const;
    int width() const { return stage().width; }
    int height() const { return stage().height; }

private:
    const WindowSource& window_;
};

}  // namespace platform
