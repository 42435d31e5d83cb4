// `sooth history`: the days drawn before, newest first, from the history kept beside the record.
#pragma once

namespace runner {

// argv[0] is "history". Returns the exit status (0, or 2 for bad input).
int runHistory(int argc, char** argv);

}  // namespace runner
