// The settings file: each installed screen's table of ad identifiers, the default screen, the ads.
#pragma once

#include <map>
#include <set>
#include <string>

namespace platform {

struct ScreenAdIds {
    std::string applicationId;
    std::string interstitialId;
};

struct Settings {
    std::string defaultScene;  // an installed screen; without default_scene the first by name
    double adLoadDelay = 2.0;  // seconds of game time until the house ad has loaded
    // The address the house ad's "Open" button opens: the project's home page.
    std::string houseAdUrl = "https://github.com/sooth/sooth";
    std::string notifyTime = "09:00";   // local time of the daily notification, HH:MM
    bool reduceMotion = false;          // skip the decorative motion
    double pictureCacheMegabytes = 64;  // the most the decoded-picture cache keeps on disk
    std::map<std::string, ScreenAdIds> screens;

    // The ad identifiers of a screen by its name; throws std::out_of_range if absent.
    const ScreenAdIds& adIds(const std::string& screen) const { return screens.at(screen); }

    // Reads a TOML file that has a [screens.NAME] table for each of the installed screens;
    // throws LoadError with "FILE:LINE: what is wrong".
    static Settings load(const std::string& path, const std::set<std::string>& installedScreens);
    static Settings parse(const std::string& text, const std::string& sourceName,
                          const std::set<std::string>& installedScreens);
};

}  // namespace platform
