// Where the program finds its data, settings and store.
#pragma once

#include <string>

#include "platform/settings.h"

// The data folder beside the executable: bin/../share/sooth.
std::string DataRootBesideExecutable();
// --config, else $XDG_CONFIG_HOME/sooth/sooth.toml when it exists, else the shipped settings.
std::string SettingsPath(const std::string& configFlag, const std::string& dataRoot);
// The settings at SettingsPath for the screens installed in dataRoot; what they leave unused is
// told as warnings. Throws LoadError as Settings::load does.
platform::Settings LoadSettings(const std::string& configFlag, const std::string& dataRoot);
// $XDG_CONFIG_HOME, else ~/.config: where the user's settings, autostart and units live.
// Throws std::invalid_argument when neither is an absolute path.
std::string ConfigHome();
// --prefs, else $XDG_DATA_HOME/sooth/prefs.sqlite3 (~/.local/share/sooth/prefs.sqlite3); ""
// when there is no usable home (see OpenStore).
std::string PrefsPath(const std::string& prefsFlag);
// $XDG_STATE_HOME/sooth/window (~/.local/state/sooth/window): the window's kept size and place;
// "" when there is no usable home.
std::string WindowStatePath();
// The installed screens as the help names them: "A, B or C".
std::string ScreenChoice(const std::string& dataRoot);
// The scene file of an installed screen (scenes/NAME.json in the data root), or a .json path as
// given; throws std::invalid_argument naming the installed screens.
std::string ScenePath(const std::string& scene, const std::string& dataRoot);
