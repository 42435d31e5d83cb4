// The command line of sooth, checked into one struct.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/date.h"

namespace runner {

struct RunOptions {
    std::string scene;  // an installed screen's name, a scene file path, or empty for the settings' default
    std::optional<std::string> lang;
    std::string prefs, config;
    bool headless = false, editor = false, fullscreen = false;
    bool reduceMotion = false;
    int frames = 600;
    double fps = 60;
    std::optional<platform::Date> today;
    std::optional<std::uint64_t> seed;
    std::string input;
    std::vector<std::pair<int, std::string>> dumps, screenshots;
    std::optional<double> adReadyAt;
    bool adNever = false;
    std::optional<std::pair<int, int>> size;  // --size WxH
    bool help = false, version = false;
    bool verbose = false;    // event lines on standard error in a windowed run too
    double displayRate = 0;  // --display-rate: the display's frames a second; 0: as reported
};

// The screen of a headless run without --size: a portrait phone's.
constexpr std::pair<int, int> kHeadlessSize{1080, 1920};

// Parses argv; throws std::invalid_argument with one line for anything wrong.
// Sets help and fills helpText for --help.
RunOptions parseOptions(int argc, char** argv, std::string& helpText);

}  // namespace runner
