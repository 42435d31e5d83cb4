// The error types whose message is the single line shown to the user.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// "FILE: what is wrong" (or "FILE:LINE: ..."), raised by every loader of outside input.
class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What this machine lacks for the run (no display for a window): not the input's fault and not
// the program's, so it is told plainly, with exit status 1.
class MachineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace platform
