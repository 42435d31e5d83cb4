// Where the program finds its data, settings and store.
#pragma once

#include <string>

#include "platform/settings.h"

namespace runner {

// The data folder beside the executable: bin/../share/sooth.
std::string dataRootBesideExecutable();
// --config, else $XDG_CONFIG_HOME/sooth/sooth.toml when it exists, else the shipped settings.
std::string settingsPath(const std::string& configFlag, const std::string& dataRoot);
// The settings at settingsPath for the screens installed in dataRoot; what they leave unused is
// told as warnings. Throws LoadError as Settings::load does.
platform::Settings loadSettings(const std::string& configFlag, const std::string& dataRoot);
// $XDG_CONFIG_HOME, else ~/.config: where the user's settings, autostart and units live.
// Throws std::invalid_argument when neither is an absolute path.
std::string configHome();
// --prefs, else $XDG_DATA_HOME/sooth/prefs.sqlite3 (~/.local/share/sooth/prefs.sqlite3); ""
// when there is no usable home (see openStore).
std::string prefsPath(const std::string& prefsFlag);
// $XDG_STATE_HOME/sooth/window (~/.local/state/sooth/window): the window's kept size and place;
// "" when there is no usable home.
std::string windowStatePath();
// The installed screens as the help names them: "A, B or C".
std::string screenChoice(const std::string& dataRoot);
// The scene file of an installed screen (scenes/NAME.json in the data root), or a .json path as
// given; throws std::invalid_argument naming the installed screens.
std::string scenePath(const std::string& scene, const std::string& dataRoot);

}  // namespace runner
