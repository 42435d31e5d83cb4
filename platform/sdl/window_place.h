// Where the window opens: a portrait window that fits the display comfortably the first time,
// and the size and place a person gave it afterwards, kept in a small state file.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform::sdl {

// How the window was shown when it closed; a maximised or full-screen window keeps the size and
// place it had before, to go back to.
enum class WindowShown { Plain, Maximised, FullScreen };

struct WindowPlace {
    int x = 0, y = 0, width = 0, height = 0;
    // False where the display server keeps places to itself (Wayland): x and y mean nothing.
    bool placed = true;
    WindowShown shown = WindowShown::Plain;
    friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};

// Of the display's usable height (without panels), the first window takes about this much: room
// is left for the title bar and the window manager's frame.
inline constexpr double kUsableHeightShare = 0.85;
// The window cannot be made narrower or lower than this, so a kept place is always one to read.
inline constexpr int kSmallestSide = 160;

// The first window on a display whose usable area is `usable`: 9:16, about 85 % of its height,
// never wider than the area, centred in it.
WindowPlace firstPlace(const WindowPlace& usable);
// A window of a size asked for (--size), centred in the usable area. Every size here that does
// not fit is scaled down keeping its shape.
WindowPlace centredPlace(int width, int height, const WindowPlace& usable);
// A kept place, moved and shrunk as needed so that the whole of it lies on the usable area (the
// display may have changed since it was kept).
WindowPlace keptPlaceOn(const WindowPlace& kept, const WindowPlace& usable);
// Where the display server keeps places to itself and reports no panels (Wayland): the kept size
// (with or without a place), shrunk as needed to leave the room a first window leaves for the
// title bar and panels; no place.
WindowPlace keptSizeOn(const WindowPlace& kept, const WindowPlace& usable);

// The window manager's frame around the window's inside, in pixels on each side.
struct FrameEdges {
    int top = 0, left = 0, bottom = 0, right = 0;
};
// Where the inside goes once its frame is known, so that the whole frame, title bar included,
// lies on the usable area: a kept inside stays where it was (moved and shrunk only as needed),
// a new window has its frame centred. Positions are the inside's corner, as SDL reports them
// once the window shows.
WindowPlace framedPlace(const WindowPlace& inside, const FrameEdges& frame, const WindowPlace& usable, bool centred);

// The kept place ("X Y WIDTH HEIGHT", or "WIDTH HEIGHT" for a size without a place, then
// "maximised" or "fullscreen" for a window shown so), or nothing when there is none; a damaged
// file is ignored with one warning.
std::optional<WindowPlace> readPlace(const std::string& file, const std::function<void(const std::string&)>& warn);
// Keeps the place for the next start; a failure warns once and changes nothing else.
void writePlace(const std::string& file, const WindowPlace& place, const std::function<void(const std::string&)>& warn);

}  // namespace platform::sdl
