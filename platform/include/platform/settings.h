// The settings file: per-screen ad identifiers, the default scene, the ad provider.
#pragma once

#include <map>
#include <string>

namespace platform {

struct ScreenAdIds {
    std::string applicationId;
    std::string interstitialId;
};

struct Settings {
    std::string defaultScene = "ball";
    std::string adProvider = "house";
    double adLoadDelay = 2.0;  // seconds of game time until the house ad has loaded
    // The address the house ad's "Open" button opens: the project's home page.
    std::string houseAdUrl = "https://github.com/sooth/sooth";
    std::string notifyTime = "09:00";  // local time of the daily notification, HH:MM
    bool reduceMotion = false;         // skip the decorative motion
    std::map<std::string, ScreenAdIds> screens;

    // The ad identifiers of a screen ("ball", "story"); throws std::out_of_range if absent.
    const ScreenAdIds& adIds(const std::string& screen) const { return screens.at(screen); }

    // Reads a TOML file; throws LoadError with "FILE:LINE: what is wrong".
    static Settings load(const std::string& path);
    static Settings parse(const std::string& text, const std::string& sourceName);
};

}  // namespace platform
