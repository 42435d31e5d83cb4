// The program's lines on standard error: warnings, and the one line of a failed start.
#pragma once

#include <functional>
#include <string>

namespace runner {

void printWarning(const std::string& line);
// "sooth: LINE", for what --verbose tells.
void printNote(const std::string& line);
// Prints "sooth: LINE" and returns the exit status of bad input, 2.
int fail(const std::string& line);
// Runs a command (the program or a subcommand) so that nothing it throws ends the process by a
// signal: bad input (LoadError, std::invalid_argument) is one line and status 2, anything else
// one line and status 1.
int runGuarded(const std::function<int()>& command);

}  // namespace runner
