// The day's card: a picture of the screen's revealed look to share (`sooth today --card`, Ctrl+S).
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "day_view.h"

namespace platform {
struct RenderList;
}

namespace runner {

// Draws a render list taken for a size offscreen at that size and writes it as a PNG (the
// desktop backend's).
using CaptureAt = std::function<std::function<void(const platform::RenderList&, const std::string&)>(int, int)>;

constexpr int kCardWidth = 1080, kCardHeight = 1350;

// Runs the screen on a copy of the day's record, without the rating prompt, up to its finished
// reveal, hides the exit button and writes the picture of size (width, height) as an output file
// (never over the store).
// The same record gives the same file, byte for byte. Throws LoadError or std::invalid_argument.
void writeDayCard(const DayRequest& request, const DayTexts& day, const std::function<std::string()>& preferredLocale,
                  const CaptureAt& captureAt, std::pair<int, int> size, const std::string& file);

}  // namespace runner
