// `sooth today`: the day's prediction in the terminal, from the same record as the window.
#pragma once

#include <functional>
#include <string>

#include "day_card.h"

namespace runner {

// argv[0] is "today". Returns the exit status (0, or 2 for bad input). captureAt draws the
// card (--card); it may be empty in a build without drawing.
int runToday(int argc, char** argv, const std::function<std::string()>& preferredLocale, const CaptureAt& captureAt);

}  // namespace runner
