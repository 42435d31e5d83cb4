// Finding data, settings and the store from the executable's location and the XDG variables.
#include "paths.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "platform/screens.h"
#include "report.h"

namespace runner {

namespace fs = std::filesystem;

namespace {
// The XDG rules: a variable that is unset, empty or a relative path is ignored, and so is such a
// HOME; with neither, there is no such place (""), never one below the current folder.
std::string homeRelative(const char* xdgVar, const char* fallback, const std::string& tail) {
    const char* xdg = std::getenv(xdgVar);
    // With XDG_CONFIG_HOME=/c and tail "sooth/sooth.toml" the result is /c/sooth/sooth.toml; with
    // only HOME=/home/u it is /home/u/.config/sooth/sooth.toml.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/" + tail;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/" + fallback + "/" + tail;
    return {};
}
}  // namespace

std::string dataRootBesideExecutable() {
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    std::string dir = ".";
    if (n > 0) {
        // readlink adds no terminating zero; the byte held back from its size above leaves room
        // for this one.
        buf[n] = 0;
        dir = fs::path(buf).parent_path().string();
    }
    // An executable at /opt/bin/sooth gives /opt/share/sooth. The folder need not exist for this
    // to succeed.
    return fs::weakly_canonical(dir + "/../share/sooth").string();
}

std::string settingsPath(const std::string& configFlag, const std::string& dataRoot) {
    // The flag's path is returned even if no such file exists, so a mistyped one does not quietly
    // fall back to other settings.
    if (!configFlag.empty()) return configFlag;
    std::string user = homeRelative("XDG_CONFIG_HOME", ".config", "sooth/sooth.toml");
    std::error_code ec;
    // With the error code given, a path that cannot be examined counts as absent instead of
    // throwing.
    if (!user.empty() && fs::exists(user, ec)) return user;
    return dataRoot + "/config/sooth.toml";
}

std::string configHome() {
    std::string dir = homeRelative("XDG_CONFIG_HOME", ".config", "");
    if (dir.empty())
        throw std::invalid_argument(
            "no configuration folder: HOME and XDG_CONFIG_HOME are unset or not absolute paths");
    // The empty tail leaves a closing slash, as in "/home/u/.config/", which is cut off here.
    return dir.substr(0, dir.size() - 1);
}

std::string prefsPath(const std::string& prefsFlag) {
    if (!prefsFlag.empty()) return prefsFlag;
    // May be empty, a value for which storeFiles lists nothing to protect.
    return homeRelative("XDG_DATA_HOME", ".local/share", "sooth/prefs.sqlite3");
}

std::string windowStatePath() { return homeRelative("XDG_STATE_HOME", ".local/state", "sooth/window"); }

std::string screenChoice(const std::string& dataRoot) {
    std::set<std::string> screens = platform::installedScreens(dataRoot);
    if (screens.empty()) return "none is installed";
    std::string choice;
    std::size_t left = screens.size();
    // left counts the names still to come after this one: for three names it goes 2, 1, 0, giving
    // "A, B or C".
    for (const std::string& name : screens) choice += name + (--left > 1 ? ", " : left == 1 ? " or " : "");
    return choice;
}

std::string scenePath(const std::string& scene, const std::string& dataRoot) {
    std::set<std::string> screens = platform::installedScreens(dataRoot);
    // Installed names are tried first, so a screen wins over a scene file of the same name.
    if (screens.count(scene)) return platform::screenScenePath(dataRoot, scene);
    // The length test turns away a bare ".json". Whether the file exists is not checked here.
    if (scene.size() > 5 && scene.ends_with(".json")) return scene;
    // "expected A, B or a .json scene file"
    std::string expected;
    for (const std::string& name : screens) expected += name + ", ";
    // The last ", " becomes " or ": "A, B, " turns into "A, B or ". With no screens the message
    // reads "expected a .json scene file".
    if (!expected.empty()) expected.replace(expected.size() - 2, 2, " or ");
    throw std::invalid_argument("--scene " + scene + ": expected " + expected + "a .json scene file");
}

platform::Settings loadSettings(const std::string& configFlag, const std::string& dataRoot) {
    platform::Settings settings =
        platform::Settings::load(settingsPath(configFlag, dataRoot), platform::installedScreens(dataRoot), dataRoot);
    for (const std::string& line : settings.warnings) printWarning(line);
    return settings;
}

}  // namespace runner
