// Where the store cannot or need not be written: a command that only reads says nothing of
// memory, and a home that does not exist gets no folders.
#ifdef SOOTH_BIN

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/sooth_runs.h"
#include "support/test_world.h"

namespace {

using testing_support::runSooth;
using testing_support::TempDir;

// Runs sooth against stores it cannot write or whose folder is missing, and checks the exit
// status, the warnings and what is left on disk. The commands are expected to succeed with status
// 0 in all these cases; the difference lies in what they say. Each test works in its own temporary
// folder, and the history test first needs a normal run to put a day into the store.
TEST(ReadOnlyCommands, HistoryOfAStoreThatCannotBeWrittenPrintsItsDaysWithoutAWarning) {
    TempDir dir;
    const std::string prefs = dir.file("prefs.sqlite3");
    ASSERT_EQ(runSooth({"today", "--lang", "en", "--today", "2027-06-10", "--prefs", prefs}).status, 0);
    // Made read-only by its owner: a start says so (it keeps new entries in memory), history not.
    ASSERT_EQ(::chmod(prefs.c_str(), 0400), 0);
    testing_support::Outcome o = runSooth({"history", "--prefs", prefs});
    EXPECT_EQ(o.status, 0) << o.describe();
    EXPECT_EQ(o.err, "");
    // Matches from the first character, so the day has to head the output with no line before it.
    EXPECT_EQ(o.out.rfind("2027-06-10  ball   en     ", 0), 0u) << o.out;
    testing_support::Outcome start = runSooth({"today", "--lang", "en", "--today", "2027-06-10", "--prefs", prefs});
    EXPECT_NE(start.err.find("read-only"), std::string::npos) << start.describe();
}

TEST(StorePlace, AHomeThatDoesNotExistGetsNoFoldersAndOneWarning) {
    TempDir dir;
    const std::string home = dir.file("nonexistent");
    for (const char* command : {"today", "history"}) {
        SCOPED_TRACE(command);
        std::vector<std::string> args = {command};
        if (command == std::string("today")) args.insert(args.end(), {"--lang", "en"});
        // No --prefs is passed here, so the program has to work out the store's place from its
        // environment, where the home is a path that was never created.
        testing_support::Outcome o = runSooth(args, testing_support::soothBin(), 60, {"HOME=" + home, "XDG_DATA_HOME"});
        EXPECT_EQ(o.status, 0) << o.describe();
        EXPECT_FALSE(std::filesystem::exists(home));
        if (command == std::string("today")) {
            // Fatal on purpose: the next line indexes the first warning, which must exist.
            ASSERT_EQ(o.warnings().size(), 1u) << o.describe();
            EXPECT_NE(o.warnings()[0].find(home + " does not exist"), std::string::npos) << o.warnings()[0];
        } else {
            EXPECT_EQ(o.err, "");
        }
    }
}

TEST(StorePlace, AFolderLinkToNothingIsNamedAsSuch) {
    TempDir dir;
    // A link can be made without its target, so this one dangles: "gone" is never created.
    std::filesystem::create_directory_symlink(dir.file("gone"), dir.file("sooth"));
    testing_support::Outcome o = runSooth({"today", "--lang", "en", "--prefs", dir.file("sooth/prefs.sqlite3")});
    EXPECT_EQ(o.status, 0) << o.describe();
    ASSERT_EQ(o.warnings().size(), 1u) << o.describe();
    EXPECT_NE(o.warnings()[0].find("is a symbolic link to " + dir.file("gone") + ", which does not exist"),
              std::string::npos)
        << o.warnings()[0];
    // The program must not create the link's missing target as a way of making the store's folder.
    EXPECT_FALSE(std::filesystem::exists(dir.file("gone")));
}

}  // namespace

#endif
