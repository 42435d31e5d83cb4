// Scripted input for headless runs: timed touches and keys.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/math.h"

namespace platform {

// One scripted event. Grammar, events separated by commas:
//   tap@F  tap@F:X,Y  tap@F:Name   a touch that begins in frame F and ends in frame F+1
//   down@F[:X,Y|:Name]             a touch that begins in frame F and is held
//   move@F:X,Y|:Name               the held touch moves
//   up@F[:X,Y|:Name]               the held touch ends
//   key@F:escape|back|space|enter|tab|shift+tab|ctrl+c|ctrl+s|ctrl+q  a key goes down in frame F
// Without a point a touch lands on the centre of the screen; a Name is an object of the scene.
struct ScriptEvent {
    enum Kind { Tap, Down, Move, Up, Key } kind;
    int frame = 0;
    std::optional<Vector2> point;
    std::string target;  // object name, if given
    int key = 0;
    bool modified = false;  // key with Ctrl/Cmd
    std::string text;       // the event as written, for messages
};

// Throws LoadError "input script: EVENT: what is wrong".
std::vector<ScriptEvent> parseInputScript(const std::string& script);

}  // namespace platform
