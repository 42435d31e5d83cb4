// Limits a user or an administrator sets (ulimit -v, ulimit -f) and temporary names planted as
// links: once the program died by SIGABRT, SIGSEGV or SIGXFSZ, left temporary files behind and
// wrote through the links. Now every command ends by its status, a refusal is one line, and
// nothing but the files asked for (when they could be written whole) is left.
#ifdef SOOTH_BIN

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/sooth_runs.h"
#include "support/test_world.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Outcome;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;  // the sanitizers reserve terabytes of address space up front
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// The program (or the harness) under "ulimit LIMIT" of the shell, as a user would start it.
Outcome runLimited(const std::string& limit, const std::vector<std::string>& args, const std::string& program,
                   const std::vector<std::string>& env) {
    std::vector<std::string> shellArgs = {"-c", "ulimit " + limit + " && exec \"$0\" \"$@\"", program};
    shellArgs.insert(shellArgs.end(), args.begin(), args.end());
    testing_support::Command c = testing_support::soothCommand(shellArgs, "/bin/sh", 120, env);
    return testing_support::run(c);
}

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The lines a failure adds: the store's own warning about a store it cannot use comes on top.
std::vector<std::string> failureLines(const Outcome& o) {
    std::vector<std::string> out;
    for (const std::string& line : o.lines())
        if (line.rfind("sooth: warning: ", 0) != 0 && line.rfind("sooth: frame ", 0) != 0) out.push_back(line);
    return out;
}

struct DrawingRun {
    const char* name;
    std::vector<std::string> args;  // OUT stands for the output folder
    bool window;                    // through the harness, closing after its first frame
};

std::vector<std::string> withOutput(std::vector<std::string> args, const std::string& out) {
    for (std::string& a : args)
        if (auto at = a.find("OUT"); at != std::string::npos) a.replace(at, 3, out);
    return args;
}

const std::vector<DrawingRun>& drawingRuns() {
    static const std::vector<DrawingRun> runs = {
        {"card", {"today", "--lang", "en", "--card", "OUT/card.png"}, false},
        {"screenshot",
         {"--headless", "--frames", "3", "--lang", "en", "--ad-ready-at", "never", "--screenshot", "2:OUT/shot.png"},
         false},
        {"window", {"--lang", "en"}, true},
    };
    return runs;
}

}  // namespace

TEST(Limits, UnderAnAddressSpaceLimitEveryDrawingRunEndsByItsStatusWithOneLine) {
    if (kSanitized) GTEST_SKIP() << "the sanitizers need more address space than any limit here";
    for (const char* limit : {"-v 300000", "-v 600000"}) {
        for (const DrawingRun& run : drawingRuns()) {
            SCOPED_TRACE(std::string(limit) + " " + run.name);
            TempDir dir;
            fs::create_directory(dir.file("out"));
            std::vector<std::string> env =
                run.window ? testing_support::windowEnvironment() : testing_support::drawingEnvironment();
            env.insert(env.end(), {"XDG_DATA_HOME=" + dir.file("data"), "XDG_STATE_HOME=" + dir.file("state"),
                                   "XDG_CACHE_HOME=" + dir.file("cache"), "HOME=" + dir.path()});
            Outcome o = runLimited(limit, withOutput(run.args, dir.file("out")),
                                   run.window ? testing_support::harnessBin() : testing_support::soothBin(), env);
            ASSERT_TRUE(o.exited) << o.describe();
            EXPECT_TRUE(o.status == 0 || o.status == 1) << o.describe();
            if (o.status != 0) {
                EXPECT_EQ(failureLines(o).size(), 1u) << o.describe();
                EXPECT_TRUE(namesIn(dir.file("out")).empty()) << o.describe();
            }
        }
    }
}

TEST(Limits, UnderAFileSizeLimitAWriteThatDoesNotFitIsOneLineAndLeavesNothing) {
    for (const DrawingRun& run : drawingRuns()) {
        if (run.window) continue;
        SCOPED_TRACE(run.name);
        TempDir dir;
        fs::create_directory(dir.file("out"));
        std::vector<std::string> env = testing_support::drawingEnvironment();
        env.insert(env.end(), {"XDG_DATA_HOME=" + dir.file("data"), "HOME=" + dir.path()});
        Outcome o = runLimited("-f 16", withOutput(run.args, dir.file("out")), testing_support::soothBin(), env);
        ASSERT_TRUE(o.exited) << o.describe();
        EXPECT_NE(o.status, 0) << o.describe();
        ASSERT_EQ(failureLines(o).size(), 1u) << o.describe();
        EXPECT_NE(failureLines(o)[0].find(dir.file("out")), std::string::npos) << failureLines(o)[0];
        EXPECT_TRUE(namesIn(dir.file("out")).empty()) << o.describe();
    }
    // A dump too large for the limit, and the commands that only read a new store (its -shm alone
    // is larger than the limit).
    TempDir dir;
    fs::create_directory(dir.file("out"));
    std::vector<std::string> env = {"XDG_DATA_HOME=" + dir.file("data"), "HOME=" + dir.path()};
    Outcome dump =
        runLimited("-f 16", {"--headless", "--frames", "3", "--lang", "en", "--dump", "2:" + dir.file("out/w.json")},
                   testing_support::soothBin(), env);
    ASSERT_TRUE(dump.exited) << dump.describe();
    EXPECT_EQ(failureLines(dump).size(), 1u) << dump.describe();
    EXPECT_TRUE(namesIn(dir.file("out")).empty()) << dump.describe();
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"history"}, std::vector<std::string>{"today", "--lang", "en"}}) {
        Outcome o = runLimited("-f 16", args, testing_support::soothBin(), env);
        EXPECT_TRUE(o.exited) << args[0] << ": " << o.describe();
    }
}

// (notify's files, which need an installed program, are tried in install_test.cpp.)
TEST(Limits, TemporaryNamesPlantedAsLinksAreNeverWrittenThrough) {
    TempDir dir;
    writeFile(dir.file("victim"), "keep me");
    // The window's state, with links at the name it once wrote first and at its own name.
    fs::create_directories(dir.file("state/sooth"));
    fs::create_symlink(dir.file("victim"), dir.file("state/sooth/window.tmp"));
    std::vector<std::string> env = testing_support::windowEnvironment();
    env.insert(env.end(), {"XDG_DATA_HOME=" + dir.file("data"), "XDG_STATE_HOME=" + dir.file("state"),
                           "XDG_CACHE_HOME=" + dir.file("cache"), "XDG_CONFIG_HOME=" + dir.file("config")});
    Outcome window = testing_support::runSooth({"--lang", "en"}, testing_support::harnessBin(), 60, env);
    ASSERT_EQ(window.status, 0) << window.describe();
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir.file("state/sooth/window")))) << window.describe();
    fs::remove(dir.file("state/sooth/window"));
    fs::create_symlink(dir.file("victim"), dir.file("state/sooth/window"));
    window = testing_support::runSooth({"--lang", "en"}, testing_support::harnessBin(), 60, env);
    ASSERT_EQ(window.status, 0) << window.describe();
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir.file("state/sooth/window")))) << window.describe();

    EXPECT_EQ(readFile(dir.file("victim")), "keep me");
}

#endif
