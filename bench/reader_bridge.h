// What the screen-reader bridge costs the window's frames while no reader listens: the Ball
// screen's course through the desktop backend itself, minimised so that its frames draw nothing
// and what is left of them is the logic, the input and the bridge (which follows the stage
// whether or not the window is seen), begun at 60 a second, the waits not counted. Four states
// of the bridge, each in a fresh process: refused (NO_AT_BRIDGE=1); no session bus; a session
// bus without an accessibility bus; and an accessibility bus running with no reader on it, where
// the tree is described and published every frame. Rounds of the four alternate, so that the
// machine's load falls on each alike.
#pragma once

#include <string>

#include "figures.h"
#include "stats.h"

namespace bench {

void readerBridge(Table& table, Figures& figures, const std::string& dir);

// The child's part: the course's frames in microseconds on standard output, one a line, with the
// store at prefsFile.
int readerBridgeFrames(const std::string& prefsFile);

}  // namespace bench
