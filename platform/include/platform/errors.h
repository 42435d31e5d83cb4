// The one error type for bad input files: its message is the single line shown to the user.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// "FILE: what is wrong" (or "FILE:LINE: ..."), raised by every loader of outside input.
class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace platform
