// The Story screen as its own process: ended at once by its exit button, restarted on the same
// store.
#ifdef SOOTH_BIN

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/fields.h"
#include "platform/prefs_store.h"
#include "support/sooth_runs.h"
#include "support/test_world.h"

namespace {

// Runs sooth headless on the Story scene.
testing_support::Outcome runStory(const std::vector<std::string>& extra) {
    // The ad is never ready, so it cannot cover the screen and swallow a scripted touch. The
    // caller's arguments follow these fixed ones.
    std::vector<std::string> args = {"--headless", "--scene", "story", "--ad-ready-at", "never"};
    args.insert(args.end(), extra.begin(), extra.end());
    return testing_support::runSooth(args);
}

platform::Json readJson(const std::string& path) {
    std::ifstream in(path);
    return platform::Json::parse(in);
}

// What an interactive shell on a terminal prints around one command line, and the line's own
// "status=N" at its end.
std::string onATerminal(const std::string& commandLine) {
    // forkpty sets this descriptor in the parent only; the child gets the other end of the
    // terminal as its stdin, stdout and stderr.
    int terminal = -1;
    pid_t pid = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    // A successful exec never returns, so _exit is reached only when bash cannot be started. It
    // skips the exit handlers and buffered output copied from the test process.
    if (pid == 0) {
        ::execlp("bash", "bash", "--norc", "--noprofile", "-i", "-c", (commandLine + "; echo status=$?").c_str(),
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // This text holds no "status=0", so the caller's check fails and prints it.
    if (pid < 0) return "forkpty failed";
    std::string out;
    char buffer[4096];
    pollfd p{terminal, POLLIN, 0};
    // The terminal reads end (EIO) once the shell has gone; two minutes is only a bound.
    while (::poll(&p, 1, 120000) > 0) {
        // Each pass starts a new two-minute wait, so the bound is on silence, not on the whole
        // run.
        ssize_t n = ::read(terminal, buffer, sizeof buffer);
        if (n <= 0) break;
        out.append(buffer, std::size_t(n));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    ::close(terminal);
    return out;
}

TEST(StoryProcess, TheExitEndsWithSuccessAndTheShellReportsNothing) {
    testing_support::TempDir dir;
    // The single quotes keep a path with spaces in one word. Only the program's stderr is dropped:
    // the shell's own notices still reach the terminal.
    const std::string command =
        "'" + testing_support::soothBin() + "' --headless --scene story --ad-ready-at never --frames 3000 --prefs '" +
        dir.file("prefs.sqlite3") + "' --input tap@30,tap@600:Sphere,tap@1500:Exit_Butt 2>/dev/null";
    std::string shown = onATerminal(command);
    EXPECT_NE(shown.find("status=0"), std::string::npos) << shown;
    // An interactive shell prints "Killed" for a command ended by SIGKILL, and its status would be
    // 137 (128 + 9).
    EXPECT_EQ(shown.find("Killed"), std::string::npos) << shown;
}

TEST(StoryProcess, TheExitButtonEndsItAndTheRecordSurvivesForTheNextStart) {
    testing_support::TempDir dir;
    std::string prefs = dir.file("prefs.sqlite3");
    std::string dump = dir.file("second.json");

    // Through the whole course, then the exit button.
    testing_support::Outcome run = runStory({"--lang", "en", "--today", "2026-03-01", "--seed", "5", "--frames", "3000",
                                             "--prefs", prefs, "--input", "tap@30,tap@600:Sphere,tap@1500:Exit_Butt"});
    ASSERT_TRUE(run.exited) << run.describe();
    EXPECT_EQ(run.status, 0) << run.describe();
    // Nothing after the kill's event: the frames left are not run, no orderly quit is recorded.
    ASSERT_FALSE(run.lines().empty());
    // The exit tap comes at frame 1500 of 3000, so a run that went on past the kill could log
    // further events after it.
    EXPECT_NE(run.lines().back().find("process.kill"), std::string::npos) << run.describe();

    std::string text, forTomo;
    int index = 0;
    {
        // The inner block ends the store's lifetime before the second process opens the same file.
        auto store = platform::openPreferences(prefs, [](const std::string&) {});
        EXPECT_EQ(store->getString("Data"), "01.03.2026");
        EXPECT_EQ(store->getString("ForDate"), "Today 01.03.2026. On this day the stars say:");
        EXPECT_EQ(store->getString("ForTomo"), "For the next prediction, come tomorrow 02.03.2026");
        text = store->getString("Text");
        forTomo = store->getString("ForTomo");
        index = store->getInt("Index");
        EXPECT_FALSE(text.empty());
    }

    // Same day, same store, another seed: a fresh draw could pick a different sentence, so equal
    // texts below point to the stored one being shown.
    run = runStory({"--lang", "en", "--today", "2026-03-01", "--seed", "6", "--frames", "10", "--prefs", prefs,
                    "--dump", "5:" + dump});
    ASSERT_TRUE(run.exited) << run.describe();
    EXPECT_EQ(run.status, 0) << run.describe();
    platform::Json d = readJson(dump);
    // Only the date line differs from the first run; the prediction and the come-back line must
    // match what was stored.
    EXPECT_EQ(d["objects"]["DATE"]["text"], "You already know the prediction for today 01.03.2026. It was like this:");
    EXPECT_EQ(d["objects"]["Predsk"]["text"], text);
    EXPECT_EQ(d["objects"]["TOMORROW"]["text"], forTomo);
    EXPECT_EQ(d["prefs"]["Index"], index);
    EXPECT_EQ(d["prefs"]["Text"], text);
}

TEST(StoryProcess, ArabicShowsItsPromptAndFirstViewLine) {
    testing_support::TempDir dir;
    std::string dump = dir.file("ar.json");
    testing_support::Outcome run = runStory({"--lang", "ar", "--today", "2026-03-01", "--frames", "60", "--prefs",
                                             dir.file("prefs.sqlite3"), "--dump", "59:" + dump});
    ASSERT_TRUE(run.exited) << run.describe();
    EXPECT_EQ(run.status, 0) << run.describe();
    platform::Json d = readJson(dump);
    EXPECT_EQ(d["objects"]["tap"]["text"], "لمس الشاشة");
    // The date stands between the language's prefix and suffix, day first: 2026-03-01 becomes
    // 01.03.2026, as in English.
    EXPECT_EQ(d["objects"]["DATE"]["text"], std::string("اليوم ") + "01.03.2026" + ". في هذا اليوم يقول النجوم");
}

}  // namespace

#endif
