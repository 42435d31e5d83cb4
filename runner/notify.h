// `sooth notify`: the day's prediction as one desktop notification; --enable / --disable the
// daily one.
#pragma once

#include <functional>
#include <string>

// argv[0] is "notify". Returns the exit status: 0, 1 when no notification could be sent, 2 for
// bad input.
int runNotify(int argc, char** argv, const std::function<std::string()>& preferredLocale);
