// Files written whole: under a new name beside the destination, renamed over it; never through a
// link, never left behind by a failed write or an ending signal.
#include "platform/replacing_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ending_signals.h"
#include "support/process_runner.h"
#include "support/sooth_runs.h"
#include "support/test_world.h"

namespace {

namespace fs = std::filesystem;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

// Directory iteration comes in no fixed order, so the names are sorted to compare equal to a
// literal list. Dot files are listed too, so a hidden leftover would show up.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(ReplacingFile, ReplacesALinkAtTheDestinationInsteadOfWritingThroughIt) {
    TempDir dir;
    writeFile(dir.file("victim"), "keep me");
    fs::create_symlink(dir.file("victim"), dir.file("window"));
    platform::replaceFile(dir.file("window"), "1 2 300 400\n");
    EXPECT_EQ(readFile(dir.file("victim")), "keep me");
    EXPECT_FALSE(fs::is_symlink(dir.file("window")));
    EXPECT_EQ(readFile(dir.file("window")), "1 2 300 400\n");
    // Exactly two names: a new file left beside the destination would make a third.
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"victim", "window"}));
}

TEST(ReplacingFile, WritersThatOpenByNameReachTheNewFileAndNothingIsLeftUncommitted) {
    TempDir dir;
    writeFile(dir.file("card.png"), "old");
    {
        platform::ReplacingFile file(dir.file("card.png"));
        // The writer gets only a path and opens it itself, as a library that takes a file name
        // would.
        writeFile(file.writerPath(), "new bytes");
        EXPECT_EQ(readFile(dir.file("card.png")), "old");
        // The two names are card.png and the new file, which has a name of its own before the
        // commit.
        EXPECT_EQ(namesIn(dir.path()).size(), 2u);
        // Dropped without a commit: the destination keeps its bytes and the new file goes.
    }
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"card.png"}));
    EXPECT_EQ(readFile(dir.file("card.png")), "old");
    platform::ReplacingFile file(dir.file("card.png"));
    writeFile(file.writerPath(), "new bytes");
    file.commit();
    EXPECT_EQ(readFile(dir.file("card.png")), "new bytes");
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"card.png"}));
}

TEST(ReplacingFile, AWritePastTheFileSizeLimitFailsWithEfbigAndLeavesNothing) {
    TempDir dir;
    // The limit and the signal handling belong to the whole process, so they are set in a child
    // and the test runner keeps its own.
    testing_support::Process child([&] {
        platform::installEndingSignals();
        // 100000 bytes cannot fit under 4096, so the write fails partway, with part of the file
        // already on disk. By default the kernel also sends SIGXFSZ, which ends the process; EFBIG
        // is seen only where that signal does not kill.
        rlimit small{4096, 4096};
        if (setrlimit(RLIMIT_FSIZE, &small) != 0) return 10;
        try {
            platform::replaceFile(dir.file("out.json"), std::string(100000, 'x'));
        } catch (const platform::FileWriteError& e) {
            // Each way to fail has its own status: 10 for the limit not set, 11 for another error
            // number, 12 for no exception.
            return e.errorNumber() == EFBIG ? 0 : 11;
        }
        return 12;
    });
    testing_support::Outcome o = child.finish();
    ASSERT_TRUE(o.exited) << o.describe();
    EXPECT_EQ(o.status, 0) << o.describe();
    EXPECT_TRUE(namesIn(dir.path()).empty());
}

TEST(EndingSignals, EndTheRunWithoutLeavingANewFileOrOnlyAskAWindowToQuit) {
    for (int signal : {SIGHUP, SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        TempDir dir;
        testing_support::Process child([&] {
            platform::installEndingSignals();
            platform::ReplacingFile file(dir.file("shot.png"));
            file.write("half a picture");
            ::raise(signal);
            // Reached only if the signal did not end the child; the exit would then fail the check
            // below.
            return 3;
        });
        testing_support::Outcome o = child.finish();
        EXPECT_FALSE(o.exited) << o.describe();
        EXPECT_EQ(o.signal, signal) << o.describe();
        // Death by a signal runs no destructors, so the file's removal cannot come from
        // ReplacingFile going out of scope.
        EXPECT_TRUE(namesIn(dir.path()).empty());

        testing_support::Process window([&] {
            platform::installEndingSignals();
            platform::endingSignalsQuit(true);
            ::raise(signal);
            // raise returns after the handler has run, so the request is already there. The first
            // take must report it and the second find nothing: one signal asks to quit once.
            return platform::takeEndingSignal() && !platform::takeEndingSignal() ? 0 : 4;
        });
        o = window.finish();
        EXPECT_TRUE(o.exited) << o.describe();
        EXPECT_EQ(o.status, 0) << o.describe();
    }
}
