// The process runner every launching test relies on: a hung child is killed at its limit and
// said to be hung, what it started goes with it, and its streams, status and signal come back.
#include <gtest/gtest.h>

#include <unistd.h>
#include <csignal>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "support/process_runner.h"
#include "support/temp_dir.h"

namespace {

using testing_support::Command;
using testing_support::Outcome;

Command sh(const std::string& script, int limitSeconds = 30) {
    Command c;
    c.program = "sh";
    c.args = {"-c", script};
    c.limitSeconds = limitSeconds;
    return c;
}

double secondsOf(const std::function<void()>& body) {
    auto start = std::chrono::steady_clock::now();
    body();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(ProcessRunner, AHungChildIsKilledAtItsLimitAndReportedAsHung) {
    struct Case {
        const char* name;
        std::string script;
    } cases[] = {
        {"silent", "sleep 60"},
        // Output on the way does not keep it alive.
        {"talking", "while :; do echo tick >&2; sleep 0.1; done"},
        // Its streams closed: the wait for its end has the limit too.
        {"streams closed", "exec >/dev/null 2>&1; sleep 60"},
        // A grandchild holds the pipes open.
        {"with a grandchild", "sleep 60 & sleep 60"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome o;
        double took = secondsOf([&] { o = testing_support::run(sh(c.script, 1)); });
        EXPECT_TRUE(o.timedOut);
        EXPECT_FALSE(o.exited);
        EXPECT_EQ(o.signal, SIGKILL);
        EXPECT_LT(took, 10.0);
        EXPECT_EQ(o.describe().rfind("hung and was killed", 0), 0u) << o.describe();
    }
}

TEST(ProcessRunner, WhatAHungChildStartedEndsWithIt) {
    Outcome o = testing_support::run(sh("sleep 60 & echo $!; sleep 60", 1));
    ASSERT_TRUE(o.timedOut);
    pid_t grandchild = std::stoi(o.out);
    // Killed, it waits as a zombie for whoever inherited it; a moment may pass before it is one.
    auto ended = [](pid_t pid) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        if (!std::getline(stat, line)) return true;
        return line.substr(line.rfind(')') + 2, 1) == "Z";
    };
    bool gone = false;
    for (int i = 0; i < 200 && !gone; ++i) {
        gone = ended(grandchild);
        if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(gone) << "sleep " << grandchild << " outlived the limit";
    if (!gone) ::kill(grandchild, SIGKILL);
}

TEST(ProcessRunner, GivesBackEachStreamTheExitStatusOrTheSignal) {
    Command echo = sh("cat; echo to-err >&2; exit 3");
    // More than a pipe holds, so that writing and reading must take turns.
    echo.input = std::string(300000, 'x') + "\n";
    Outcome o = testing_support::run(echo);
    EXPECT_TRUE(o.exited);
    EXPECT_FALSE(o.timedOut);
    EXPECT_EQ(o.status, 3);
    EXPECT_EQ(o.out, echo.input);
    EXPECT_EQ(o.err, "to-err\n");

    Outcome killed = testing_support::run(sh("kill -TERM $$"));
    EXPECT_FALSE(killed.exited);
    EXPECT_FALSE(killed.timedOut);
    EXPECT_EQ(killed.signal, SIGTERM);

    Outcome missing = testing_support::run(Command{"/nonexistent/program", {}, {}, "", "", 30});
    EXPECT_TRUE(missing.exited);
    EXPECT_EQ(missing.status, 127);
}

TEST(ProcessRunner, SetsAndRemovesVariablesAndRunsInTheGivenFolder) {
    ::setenv("SOOTH_RUNNER_KEPT", "kept", 1);
    ::setenv("SOOTH_RUNNER_REMOVED", "there", 1);
    testing_support::TempDir dir;
    Command c = sh("echo \"$SOOTH_RUNNER_KEPT ${SOOTH_RUNNER_REMOVED-unset} $SOOTH_RUNNER_SET\"; pwd");
    // Of two changes to one name, the later wins.
    c.env = {"SOOTH_RUNNER_SET=first", "SOOTH_RUNNER_REMOVED", "SOOTH_RUNNER_SET=second"};
    c.cwd = dir.path();
    Outcome o = testing_support::run(c);
    ::unsetenv("SOOTH_RUNNER_KEPT");
    ::unsetenv("SOOTH_RUNNER_REMOVED");
    EXPECT_EQ(o.out, "kept unset second\n" + std::filesystem::canonical(dir.path()).string() + "\n");
}

TEST(ProcessRunner, WaitsForALineThenLetsTheTestEndTheChild) {
    testing_support::Process child(sh("echo ready >&2; sleep 60"));
    ASSERT_TRUE(child.waitForError("ready"));
    child.kill(SIGKILL);
    Outcome o = child.finish();
    EXPECT_FALSE(o.timedOut);
    EXPECT_EQ(o.signal, SIGKILL);

    // A child that ends without the line does not keep the test waiting.
    testing_support::Process quiet(sh("echo other >&2"));
    EXPECT_FALSE(quiet.waitForError("ready"));
    EXPECT_EQ(quiet.finish().status, 0);
}

TEST(ProcessRunner, AGatedChildRunsItsProgramOnlyOnceTheGateIsClosed) {
    testing_support::TempDir dir;
    const std::string mark = dir.file("ran");
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    testing_support::Process child(sh("touch " + mark), gate);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(std::filesystem::exists(mark)) << "ran before the gate was closed";
    ::close(gate[0]);
    ::close(gate[1]);
    EXPECT_EQ(child.finish().status, 0);
    EXPECT_TRUE(std::filesystem::exists(mark));

    std::vector<Command> commands(3, sh("exit 4"));
    for (const Outcome& o : testing_support::runTogether(commands)) EXPECT_EQ(o.status, 4) << o.describe();
}

TEST(ProcessRunner, RunsAFunctionInAForkedChildWithALimit) {
    // A function in a forked child: its result is the exit status, and its limit holds too.
    testing_support::Process counted([] { return 7; });
    EXPECT_EQ(counted.finish().status, 7);
    testing_support::Process stuck(
        [] {
            ::pause();
            return 0;
        },
        1);
    EXPECT_TRUE(stuck.finish().timedOut);
}

}  // namespace
