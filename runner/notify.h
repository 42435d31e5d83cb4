// `sooth notify`: the day's prediction as one desktop notification; --enable / --disable the
// daily one.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "notify_schedule.h"

namespace runner {

// argv[0] is "notify". Returns the exit status: 0, 1 when no notification could be sent, 2 for
// bad input.
int runNotify(int argc, char** argv, const std::function<std::string()>& preferredLocale);

// What `sooth notify --enable [--via]` does, for any caller: the installation beside the running
// program, the time from the settings at configFlag (empty: the usual place), the way given or the
// desktop's default, replacing whichever way was enabled. Returns one line for each thing done;
// throws std::runtime_error (or LoadError for bad settings) with one line.
std::vector<std::string> enableDailyNotification(const std::string& configFlag, std::optional<NotifyVia> via = {});

}  // namespace runner
