// The software renderer's drawing threads: chosen for each window's size when nobody chose, and
// as asked when someone did, counted among the process's threads while the window is open.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "sdl/gl_window.h"

namespace {

int llvmpipeThreads() {
    int n = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        n += name.rfind("llvmpipe", 0) == 0 ? 1 : 0;
    }
    return n;
}

// Each thread names itself once it runs, which on a loaded machine may be a little after the
// context is made: counted until the count is reached, or for a few seconds at most.
int llvmpipeThreadsOnceNamed(int expected) {
    int n = llvmpipeThreads();
    for (int tries = 0; n != expected && tries < 500; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        n = llvmpipeThreads();
    }
    return n;
}

}  // namespace

TEST(DrawingThreads, FollowEachWindowsSizeUnlessAsked) {
    unsetenv("LP_NUM_THREADS");
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    struct Case {
        int width, height;
        const char* asked;  // LP_NUM_THREADS as the person set it, or null
        int threads;
        const char* told;
    };
    // The small window again after the large one: what was chosen for the large one is not kept.
    const Case cases[] = {
        {540, 960, nullptr, std::min(4, cores), "for a 540x960 window"},
        {1080, 1920, nullptr, std::min(16, cores), "for a 1080x1920 window"},
        {540, 960, nullptr, std::min(4, cores), "for a 540x960 window"},
        {1080, 1920, "3", 3, "as LP_NUM_THREADS asks"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + (c.asked ? " asked" : ""));
        if (c.asked) setenv("LP_NUM_THREADS", c.asked, 1);
        platform::sdl::GlWindow window({"threads", c.width, c.height, SDL_WINDOW_HIDDEN});
        const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        if (!renderer || !std::strstr(renderer, "llvmpipe")) GTEST_SKIP() << "not the software renderer";
        EXPECT_EQ(llvmpipeThreadsOnceNamed(c.threads), c.threads);
        const std::string& told = window.drawingThreads();
        EXPECT_EQ(told.rfind("drawing: " + std::to_string(c.threads) + " threads", 0), 0u) << told;
        EXPECT_NE(told.find(c.told), std::string::npos) << told;
    }
    unsetenv("LP_NUM_THREADS");
}
