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

// Opening full screen (asked, or as it closed last time), the window draws the display's pixels,
// not the size it goes back to: it gets the count of a window as large as the display.
TEST(DrawingThreads, FollowTheDisplayForAWindowOpeningFullScreen) {
    unsetenv("LP_NUM_THREADS");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0) << SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // Read while the window is open, so that its threads are the ones counted.
    auto threadsOf = [](const platform::sdl::WindowParams& params, int& threads, std::string& told) {
        platform::sdl::GlWindow window(params);
        const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        if (!renderer || !std::strstr(renderer, "llvmpipe")) return false;
        told = window.drawingThreads();
        threads = llvmpipeThreadsOnceNamed(std::atoi(told.c_str() + std::strlen("drawing: ")));
        return true;
    };
    int small = 0, large = 0, full = 0;
    std::string told;
    if (!threadsOf({"threads", 270, 480, SDL_WINDOW_HIDDEN}, small, told)) GTEST_SKIP() << "not the software renderer";
    ASSERT_TRUE(threadsOf({"threads", display.w, display.h, SDL_WINDOW_HIDDEN}, large, told));
    if (large == small) GTEST_SKIP() << "this display gets a small window's count";
    ASSERT_TRUE(threadsOf({"threads", 270, 480, SDL_WINDOW_HIDDEN | SDL_WINDOW_FULLSCREEN_DESKTOP}, full, told));
    EXPECT_EQ(full, large) << told;
    EXPECT_NE(told.find(std::to_string(display.w) + "x" + std::to_string(display.h)), std::string::npos) << told;
}
