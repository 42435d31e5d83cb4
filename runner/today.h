// `sooth today`: the day's prediction in the terminal, from the same record as the window.
#pragma once

#include <functional>
#include <string>

// argv[0] is "today". Returns the exit status (0, or 2 for bad input).
int runToday(int argc, char** argv, const std::function<std::string()>& preferredLocale);
