// The screen that the scenes see: the portrait stage inside the backend's window, as it is now.
#pragma once

#include "platform/stage.h"

namespace platform {

class Backend;

class Screen {
public:
    explicit Screen(const Backend& backend) : backend_(backend) {}
    // Follows the window: a resized window gives a new stage from the next call on.
    Stage stage() const;
    int width() const { return stage().width; }
    int height() const { return stage().height; }

private:
    const Backend& backend_;
};

}  // namespace platform
