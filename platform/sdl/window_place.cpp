// Fitting the window to the display and keeping its place in "x y width height [shown]" form.
#include "sdl/window_place.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/replacing_file.h"
#include "platform/stage.h"

namespace platform::sdl {

namespace {
// Works out where the window goes within a usable area of the display, and stores that place as
// one line of text. The placing functions rest on fitted(), which shrinks a size to the room
// before the position is centred or clamped. readPlace() reads back the form that writePlace()
// writes; damaged content yields a warning and no place, and a failed write becomes a warning too.
constexpr int kLargest = 16384;
constexpr std::size_t kMaxFileBytes = 256;
constexpr const char* kMaximised = "maximised";
constexpr const char* kFullScreen = "fullscreen";

// The size scaled down, keeping its shape, until it fits width x height (never grown); a portrait
// window stays portrait. No side below the smallest the window can be, where the room allows.
std::pair<int, int> fitted(int w, int h, int roomWide, int roomHigh) {
    // A 1000x2000 size in a 1920x1000 room gives min(1, 1.92, 0.5) = 0.5, so 500x1000 if
    // kSmallestSide allows. The max with 1 keeps a zero side from dividing.
    double scale = std::min({1.0, double(roomWide) / std::max(w, 1), double(roomHigh) / std::max(h, 1)});
    if (scale >= 1) return {w, h};
    // A side raised to the minimum no longer follows the scale, so the shape may change here; the
    // minimum itself gives way to a smaller room.
    int fw = std::max(std::min(kSmallestSide, roomWide), int(double(w) * scale));
    int fh = std::max(std::min(kSmallestSide, roomHigh), int(double(h) * scale));
    return {std::min(fw, roomWide), std::min(fh, roomHigh)};
}
}  // namespace

WindowPlace centredPlace(int width, int height, const WindowPlace& usable) {
    auto [w, h] = fitted(width, height, usable.width, usable.height);
    // Half of the spare room goes on each side: 500 wide in 1000 starting at x 100 gives 100 + 250
    // = 350.
    return {usable.x + (usable.width - w) / 2, usable.y + (usable.height - h) / 2, w, h};
}

WindowPlace firstPlace(const WindowPlace& usable) {
    int h = int(std::lround(usable.height * kUsableHeightShare));
    int w = int(std::lround(double(h) * kStageAspectWidth / kStageAspectHeight));
    // The width follows from the height; when it does not fit, it takes the whole room and the
    // height is worked out again from it.
    if (w > usable.width) {
        w = usable.width;
        h = int(std::lround(double(w) * kStageAspectHeight / kStageAspectWidth));
    }
    return centredPlace(std::max(w, 1), std::max(h, 1), usable);
}

WindowPlace keptPlaceOn(const WindowPlace& kept, const WindowPlace& usable) {
    WindowPlace p = kept;
    std::tie(p.width, p.height) = fitted(p.width, p.height, usable.width, usable.height);
    // fitted() has made the size no larger than the area, so the upper bound is not below the
    // lower, as std::clamp requires. An 800 wide window at x 1500 on a 1920 wide area from 0 moves
    // to 1120.
    p.x = std::clamp(p.x, usable.x, usable.x + usable.width - p.width);
    p.y = std::clamp(p.y, usable.y, usable.y + usable.height - p.height);
    return p;
}

WindowPlace keptSizeOn(const WindowPlace& kept, const WindowPlace& usable) {
    int roomHigh = int(std::lround(usable.height * kUsableHeightShare));
    auto [w, h] = fitted(kept.width, kept.height, usable.width, roomHigh);
    WindowPlace p = centredPlace(w, h, usable);
    // The position was worked out here, not kept, so writePlace() leaves x and y out for such a
    // place.
    p.placed = false;
    p.shown = kept.shown;
    return p;
}

WindowPlace framedPlace(const WindowPlace& inside, const FrameEdges& frame, const WindowPlace& usable, bool centred) {
    WindowPlace room{usable.x + frame.left, usable.y + frame.top, usable.width - frame.left - frame.right,
                     usable.height - frame.top - frame.bottom};
    if (room.width <= 0 || room.height <= 0) return inside;
    return centred ? centredPlace(inside.width, inside.height, room) : keptPlaceOn(inside, room);
}

std::optional<WindowPlace> readPlace(const std::string& file, const std::function<void(const std::string&)>& warn) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    auto damaged = [&](const char* why) -> std::optional<WindowPlace> {
        warn(file + ": " + why + "; the window opens at its usual size");
        return std::nullopt;
    };
    if (!std::filesystem::is_regular_file(file, ec)) return damaged("not a regular file");
    // file_size gives the largest value on an error, so a size that cannot be read is refused here
    // too.
    if (std::filesystem::file_size(file, ec) > kMaxFileBytes) return damaged("too large for a window state");
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream line(text);
    std::vector<int> numbers;
    // Up to five are read, though four are the most allowed, so that a fifth makes the count wrong
    // and the line is refused.
    for (int n = 0; numbers.size() < 5 && line >> n;) numbers.push_back(n);
    // After the numbers, how the window was shown when it closed, if not as a plain window.
    line.clear();
    std::string shown, extra;
    line >> shown >> extra;
    bool shownKnown = shown.empty() || shown == kMaximised || shown == kFullScreen;
    if ((numbers.size() != 4 && numbers.size() != 2) || !shownKnown || !extra.empty())
        return damaged("expected \"X Y WIDTH HEIGHT\" or \"WIDTH HEIGHT\", then maximised or fullscreen");
    WindowPlace p;
    if (numbers.size() == 4)
        p = {numbers[0], numbers[1], numbers[2], numbers[3]};
    else
        p = {0, 0, numbers[0], numbers[1], false};
    p.shown = shown == kMaximised    ? WindowShown::Maximised
              : shown == kFullScreen ? WindowShown::FullScreen
                                     : WindowShown::Plain;
    if (p.width < kSmallestSide || p.height < kSmallestSide || p.width > kLargest || p.height > kLargest ||
        std::abs(p.x) > kLargest || std::abs(p.y) > kLargest)
        return damaged("size or place out of range");
    return p;
}

void writePlace(const std::string& file, const WindowPlace& place,
                const std::function<void(const std::string&)>& warn) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
    // Gives "800 600" without a place and "100 50 800 600 maximised" with one: readPlace() tells
    // the two forms apart by their count of numbers.
    std::string text = std::to_string(place.width) + ' ' + std::to_string(place.height);
    if (place.placed) text = std::to_string(place.x) + ' ' + std::to_string(place.y) + ' ' + text;
    if (place.shown == WindowShown::Maximised) text = text + ' ' + kMaximised;
    if (place.shown == WindowShown::FullScreen) text = text + ' ' + kFullScreen;
    text += '\n';
    try {
        replaceFile(file, text);
    } catch (const FileWriteError& e) {
        warn(std::string(e.what()) + "; the window's size and place are not kept");
    }
}

}  // namespace platform::sdl
