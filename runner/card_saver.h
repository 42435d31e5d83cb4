// Ctrl+S in the window: the day's card, as `sooth today --card` draws it, saved where the
// desktop keeps pictures.
#pragma once

#include <functional>
#include <string>

#include "day_card.h"

namespace platform {
class Engine;
}

namespace runner {

// $(xdg-user-dir PICTURES): XDG_PICTURES_DIR of user-dirs.dirs, else ~/Pictures. Throws
// std::invalid_argument when there is no home to put it in.
std::string picturesFolder();

// The engine's card saver for this run: draws the card of the day the window shows (the day
// of its start, by now(), which defaults to the engine's clock) at the default size into
// picturesFolder()/sooth-YYYY-MM-DD.png, named by that day, and returns the file: after
// midnight the window still shows, and saves, the day it started on. A failure is one warning
// line, and thrown on with that line.
std::function<std::string()> dayCardSaver(const DayRequest& request, platform::Engine& engine,
                                          const std::function<std::string()>& preferredLocale,
                                          const CaptureAt& captureAt,
                                          const std::function<platform::Date()>& now = nullptr);

}  // namespace runner
