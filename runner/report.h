// The program's lines on standard error: warnings, and the one line of a failed start.
#pragma once

#include <string>

void PrintWarning(const std::string& line);
// Prints "sooth: LINE" and returns the exit status of bad input, 2.
int Fail(const std::string& line);
