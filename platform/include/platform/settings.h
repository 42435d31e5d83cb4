// The settings file: each installed screen's table of ad identifiers, the default screen, the ads.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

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
    // What the file holds that this install leaves unused, one line each ("FILE:LINE: what"),
    // for the program to tell.
    std::vector<std::string> warnings;

    // The ad identifiers of a screen by its name; throws std::out_of_range if absent.
    const ScreenAdIds& adIds(const std::string& screen) const { return screens.at(screen); }

    // Reads a TOML file with a [screens.NAME] table for an installed screen; a screen without one
    // takes its own defaults, the file screenDefaults(dataRoot, NAME), and a table of a screen
    // that is not installed is left unused with a warning, so that a settings file of any
    // release starts every screen. Throws LoadError with "FILE:LINE: what is wrong".
    static Settings load(const std::string& path, const std::set<std::string>& installedScreens,
                         const std::string& dataRoot = {});
    static Settings parse(const std::string& text, const std::string& sourceName,
                          const std::set<std::string>& installedScreens, const std::string& dataRoot = {});
    // The settings defaults of screen NAME, kept in its own folder: a table's keys at the top.
    static std::string screenDefaults(const std::string& dataRoot, const std::string& screen);
};

}  // namespace platform
