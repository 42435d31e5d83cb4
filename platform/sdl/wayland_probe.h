// What a Wayland display offers, asked before SDL connects to it: SDL's Wayland driver crashes on
// a compositor without an input seat, and libwayland and libdecor write their own lines to
// standard error.
#pragma once

#include <string>
#include <thread>

struct wl_display;

namespace platform::sdl {

struct WaylandOffer {
    bool connected = false;
    bool seat = false;
    bool shell = false;              // xdg_wm_base: windows can be shown
    bool serverDecorations = false;  // zxdg_decoration_manager_v1: the compositor draws title bars
};

// Connects to the display WAYLAND_DISPLAY names, lists its globals and disconnects.
WaylandOffer probeWayland();

// libwayland's own messages (a missing XDG_RUNTIME_DIR, a lost connection) go nowhere: the
// program says what went wrong in its own words.
void quietWaylandLog();

// Whether a libdecor plugin is installed to draw title bars where the compositor does not.
bool decorationPluginInstalled();

// Whether the connection of a window's display has failed (the compositor went away).
bool waylandConnectionLost(wl_display* display);

// While it lives, a compositor that goes away ends the process with one line and status 1 (the
// files not yet renamed into place removed first): SDL waits for a new window's first configure
// event in a loop that never ends once the connection has failed. Watches through a connection
// of its own, on a thread of its own; does nothing where it cannot connect.
class CompositorWatch {
public:
    CompositorWatch();
    ~CompositorWatch();
    CompositorWatch(const CompositorWatch&) = delete;
    CompositorWatch& operator=(const CompositorWatch&) = delete;

private:
    wl_display* display_ = nullptr;
    int stop_[2] = {-1, -1};
    std::thread thread_;
};

}  // namespace platform::sdl
