// The window on the desktop's accessibility bus: published through ATK and the AT-SPI bridge once
// a bus is found running, kept in step with the stage each frame, pressed by screen readers.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/accessible_view.h"
#include "platform/math.h"
#include "platform/stage.h"

namespace a11y {

// Where the stage is: the window's inside on the screen, in the desktop's units, and how many
// drawable pixels make one of those units.
struct WindowGeometry {
    int x = 0, y = 0, width = 0, height = 0;
    float pixelsPerUnit = 1;
    platform::Stage stage;  // in drawable pixels
    bool active = false;    // the window has the keyboard
};

class AccessibleWindow {
public:
    // Asks the session bus, without waiting, whether an accessibility bus runs. Without a
    // session bus, or with NO_AT_BRIDGE=1, nothing is asked and nothing is ever published.
    explicit AccessibleWindow(std::string title);
    ~AccessibleWindow();
    AccessibleWindow(const AccessibleWindow&) = delete;
    AccessibleWindow& operator=(const AccessibleWindow&) = delete;

    // Runs what is due on GLib's main context (the bus's answers, a reader's calls), never
    // waiting for anything.
    void iterate();
    // Whether the window is on the bus: only then is the stage worth describing.
    bool published() const;
    // The stage as it shows now: objects come and go, change and take the focus, with the
    // bridge's signals; the scene's announcement is made once.
    void publish(const platform::AccessibleView& view, const WindowGeometry& geometry);
    // The presses readers asked for since the last call: points in stage pixels, where a touch
    // presses the button.
    std::vector<platform::Vector2> takePresses();

private:
    struct Bus;
    struct Tree;
    std::string title_;
    std::unique_ptr<Bus> bus_;
    std::unique_ptr<Tree> tree_;
};

}  // namespace a11y
