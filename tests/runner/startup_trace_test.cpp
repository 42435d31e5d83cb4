// The start-up trace belongs to the harness: asked for it, the harness prints a line per phase,
// and the installed program, asked the same, prints none.
#ifdef SOOTH_BIN

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/harness/switches.h"
#include "support/sooth_runs.h"
#include "support/temp_dir.h"

namespace {

using testing_support::Outcome;

// Starts the harness and the installed program with the same arguments and looks for the phase
// lines on standard error. Three cases vary the binary and the environment switch, and just the
// harness with the switch at 1 is expected to print. The runs go one after another and share one
// preferences file in the temporary folder.
TEST(StartupTrace, OnlyTheHarnessPrintsThePhases) {
    testing_support::TempDir dir;
    const std::vector<std::string> args = {
        "--headless", "--scene", "ball", "--frames", "2", "--prefs", dir.file("prefs.sqlite3")};
    const std::vector<std::string> traced = {std::string(harness::kStartupTrace) + "=1"};
    struct Case {
        const char* what;
        const std::string& program;
        std::vector<std::string> env;
        bool prints;
    };
    const Case cases[] = {
        {"the harness asked for it", testing_support::harnessBin(), traced, true},
        {"the harness not asked", testing_support::harnessBin(), {std::string(harness::kStartupTrace) + "=0"}, false},
        {"the program asked for it", testing_support::soothBin(), traced, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Outcome o = testing_support::runSooth(args, c.program, 60, c.env);
        ASSERT_EQ(o.status, 0) << o.describe();
        // Comparing "found" with the expected answer covers both directions, so a missing line and
        // an unwanted one both fail.
        for (const char* phase : {"startup: options, settings and store", "startup: scene load"})
            EXPECT_EQ(o.err.find(phase) != std::string::npos, c.prints) << phase << "\n" << o.err;
        // Stricter than the check above: a silent run may not mention "startup" in any wording.
        if (!c.prints) {
            EXPECT_EQ(o.err.find("startup"), std::string::npos) << o.err;
        }
    }
}

}  // namespace

#endif
