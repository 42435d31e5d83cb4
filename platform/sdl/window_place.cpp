// Fitting the window to the display and keeping its place in "x y width height" form.
#include "sdl/window_place.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/replacing_file.h"
#include "platform/stage.h"

namespace platform::sdl {

namespace {
constexpr int kLargest = 16384;
constexpr std::size_t kMaxFileBytes = 256;
}  // namespace

WindowPlace centredPlace(int width, int height, const WindowPlace& usable) {
    int w = std::min(width, usable.width), h = std::min(height, usable.height);
    return {usable.x + (usable.width - w) / 2, usable.y + (usable.height - h) / 2, w, h};
}

WindowPlace firstPlace(const WindowPlace& usable) {
    int h = int(std::lround(usable.height * kUsableHeightShare));
    int w = int(std::lround(double(h) * kStageAspectWidth / kStageAspectHeight));
    if (w > usable.width) {
        w = usable.width;
        h = int(std::lround(double(w) * kStageAspectHeight / kStageAspectWidth));
    }
    return centredPlace(std::max(w, 1), std::max(h, 1), usable);
}

WindowPlace keptPlaceOn(const WindowPlace& kept, const WindowPlace& usable) {
    WindowPlace p = kept;
    p.width = std::min(p.width, usable.width);
    p.height = std::min(p.height, usable.height);
    p.x = std::clamp(p.x, usable.x, usable.x + usable.width - p.width);
    p.y = std::clamp(p.y, usable.y, usable.y + usable.height - p.height);
    return p;
}

WindowPlace keptSizeOn(const WindowPlace& kept, const WindowPlace& usable) {
    int roomHigh = int(std::lround(usable.height * kUsableHeightShare));
    WindowPlace p = centredPlace(std::min(kept.width, usable.width), std::min(kept.height, roomHigh), usable);
    p.placed = false;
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
    if (std::filesystem::file_size(file, ec) > kMaxFileBytes) return damaged("too large for a window state");
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream line(text);
    std::vector<int> numbers;
    for (int n = 0; numbers.size() < 5 && line >> n;) numbers.push_back(n);
    if ((numbers.size() != 4 && numbers.size() != 2) || !line.eof())
        return damaged("expected \"X Y WIDTH HEIGHT\" or \"WIDTH HEIGHT\"");
    WindowPlace p;
    if (numbers.size() == 4)
        p = {numbers[0], numbers[1], numbers[2], numbers[3]};
    else
        p = {0, 0, numbers[0], numbers[1], false};
    if (p.width < kSmallestSide || p.height < kSmallestSide || p.width > kLargest || p.height > kLargest ||
        std::abs(p.x) > kLargest || std::abs(p.y) > kLargest)
        return damaged("size or place out of range");
    return p;
}

void writePlace(const std::string& file, const WindowPlace& place,
                const std::function<void(const std::string&)>& warn) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
    std::string text = std::to_string(place.width) + ' ' + std::to_string(place.height) + '\n';
    if (place.placed) text = std::to_string(place.x) + ' ' + std::to_string(place.y) + ' ' + text;
    try {
        replaceFile(file, text);
    } catch (const FileWriteError& e) {
        warn(std::string(e.what()) + "; the window's size and place are not kept");
    }
}

}  // namespace platform::sdl
