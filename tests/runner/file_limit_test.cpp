// Too few file handles is said as such, once, with status 1; a low soft limit is raised.
#ifdef SOOTH_BIN

#include <gtest/gtest.h>

#include <string>

#include "support/process_runner.h"
#include "support/sooth_runs.h"
#include "support/test_world.h"

namespace {

// Runs the program under a shell whose ulimit it inherits, and compares the exit status and error
// text that the shell leaves in files.
TEST(FileLimit, TooFewFileHandlesIsOneLineAndStatusOneAndALowSoftLimitIsRaised) {
    testing_support::TempDir dir;
    const std::string run = std::string(SOOTH_BIN) + " today --lang en --today 2027-06-10 --prefs " +
                            dir.file("prefs.sqlite3") + " >/dev/null 2>" + dir.file("err");
    // Plain -n lowers the hard limit with the soft one, so 16 can't be raised; -S leaves the hard
    // limit alone, giving room to raise.
    struct Case {
        const char* limit;  // the shell's ulimit flags
        int status;
        const char* error;
    } cases[] = {
        {"-n 16", 1, "sooth: too many open files: this process may open 16 (ulimit -n) and a run needs 64\n"},
        {"-S -n 16", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        // The status written to rc is that of the whole && chain.
        testing_support::Outcome o =
            testing_support::shell("ulimit " + std::string(c.limit) + " && " + run + "; echo $? >" + dir.file("rc"));
        EXPECT_EQ(testing_support::readFile(dir.file("rc")), std::to_string(c.status) + "\n");
        EXPECT_EQ(testing_support::readFile(dir.file("err")), c.error);
    }
}

}  // namespace

#endif
