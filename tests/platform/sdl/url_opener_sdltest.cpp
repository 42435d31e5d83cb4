// Opening an address: the desktop's opener gets it, its and the browser's chatter never reach the
// program's terminal, and an opener that is missing or fails is told in one warning.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "sdl/url_opener.h"
#include "support/test_world.h"

using testing_support::TempDir;

namespace {

// A stand-in xdg-open on PATH: writes the address it got into a file, chatters on both of its
// streams, and ends with the given status.
struct FakeOpener {
    explicit FakeOpener(int status) {
        std::string script = dir.file("xdg-open");
        std::ofstream(script) << "#!/bin/sh\n"
                              << "echo 'Opening in existing browser session.'\n"
                              << "echo 'Gtk-WARNING: cannot open display' >&2\n"
                              << "printf '%s' \"$1\" > '" << dir.file("opened") << "'\n"
                              << "exit " << status << "\n";
        ::chmod(script.c_str(), 0755);
        const char* path = std::getenv("PATH");
        saved = path ? path : "";
        ::setenv("PATH", (dir.path() + ":" + saved).c_str(), 1);
    }
    ~FakeOpener() { ::setenv("PATH", saved.c_str(), 1); }
    std::string opened() const {
        std::ifstream in(dir.file("opened"));
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    TempDir dir;
    std::string saved;
};

struct Warnings {
    void operator()(const std::string& w) {
        std::lock_guard<std::mutex> lock(mutex);
        lines.push_back(w);
    }
    std::vector<std::string> taken() {
        std::lock_guard<std::mutex> lock(mutex);
        return lines;
    }
    std::mutex mutex;
    std::vector<std::string> lines;
};

// Waits for the opener, which runs beside the test, to have done what `done` says (not a
// measurement: the limit only keeps a broken opener from hanging the test).
template <class Done>
bool awaitIt(Done done) {
    for (int i = 0; i < 1000 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return done();
}

}  // namespace

TEST(UrlOpener, TheAddressReachesTheOpenerWhoseOwnLinesStayOffTheTerminal) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    FakeOpener opener(0);
    // Shared: the opener's exit is awaited on a thread of its own, which may outlive this test.
    auto warnings = std::make_shared<Warnings>();
    platform::sdl::openWithDesktop("https://example.org/sooth?x=1&y=2",
                                   [warnings](const std::string& w) { (*warnings)(w); });
    // The stand-in chatters before it writes the address down.
    bool opened = awaitIt([&] { return !opener.opened().empty(); });
    std::string out = testing::internal::GetCapturedStdout(), err = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(opened);
    EXPECT_EQ(opener.opened(), "https://example.org/sooth?x=1&y=2");
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "");
}

TEST(UrlOpener, AFailingOrMissingOpenerIsOneWarning) {
    {
        FakeOpener opener(3);
        auto warnings = std::make_shared<Warnings>();
        platform::sdl::openWithDesktop("market://details?id=x", [warnings](const std::string& w) { (*warnings)(w); });
        ASSERT_TRUE(awaitIt([&] { return !warnings->taken().empty(); }));
        EXPECT_EQ(warnings->taken(),
                  std::vector<std::string>{"cannot open market://details?id=x: xdg-open ended with status 3"});
    }
    const char* path = std::getenv("PATH");
    std::string saved = path ? path : "";
    TempDir empty;
    ::setenv("PATH", empty.path().c_str(), 1);
    Warnings warnings;
    platform::sdl::openWithDesktop("https://example.org/", [&](const std::string& w) { warnings(w); });
    ::setenv("PATH", saved.c_str(), 1);
    // Told at once, before the call returns.
    EXPECT_EQ(warnings.taken(),
              std::vector<std::string>{"cannot open https://example.org/: xdg-open: No such file or directory"});
}
