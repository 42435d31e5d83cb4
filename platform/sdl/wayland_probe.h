// What a Wayland display offers, asked before SDL connects to it: SDL's Wayland driver crashes on
// a compositor without an input seat, and libwayland and libdecor write their own lines to
// standard error.
#pragma once

#include <string>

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

}  // namespace platform::sdl
