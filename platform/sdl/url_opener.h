// Opening an address in the desktop's own way (xdg-open), without letting the opener or the
// browser it starts write on the program's terminal.
#pragma once

#include <functional>
#include <string>

namespace platform::sdl {

// Starts the opener and returns at once; `warn` gets one line if the opener cannot be started or
// reports that it failed (then possibly later, from another thread).
void openWithDesktop(const std::string& url, std::function<void(const std::string&)> warn);

}  // namespace platform::sdl
