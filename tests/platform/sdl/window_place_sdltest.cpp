// Where the window opens: portrait and comfortably inside the display the first time, the kept
// size and place after that (moved back onto the display if it changed), a damaged file ignored.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "sdl/window_place.h"
#include "support/test_world.h"

using platform::sdl::WindowPlace;
using testing_support::TempDir;

TEST(WindowPlace, TheFirstWindowIsPortraitAndFitsTheUsableAreaOfEveryDisplay) {
    struct Case {
        WindowPlace usable, expected;
    } cases[] = {
        // 1366x768 with a 28-pixel panel at the top: room is left for the title bar.
        {{0, 28, 1366, 740}, {506, 83, 354, 629}},
        {{0, 0, 1920, 1040}, {711, 78, 497, 884}},
        {{0, 0, 3840, 2120}, {1413, 159, 1014, 1802}},
        // A second display to the right.
        {{1920, 0, 1280, 1024}, {2315, 77, 489, 870}},
        // A display narrower than 9:16 of its height.
        {{0, 0, 300, 1000}, {0, 233, 300, 533}},
    };
    for (const Case& c : cases) {
        WindowPlace p = platform::sdl::firstPlace(c.usable);
        SCOPED_TRACE(std::to_string(c.usable.width) + "x" + std::to_string(c.usable.height));
        EXPECT_EQ(p, c.expected);
        EXPECT_LE(p.x + p.width, c.usable.x + c.usable.width);
        EXPECT_LE(p.y + p.height, c.usable.y + c.usable.height);
        EXPECT_LE(p.height, c.usable.height * 0.86);
    }
}

TEST(WindowPlace, AKeptOrAskedForPlaceIsBroughtOntoTheDisplay) {
    WindowPlace usable{0, 0, 1280, 720};
    EXPECT_EQ(platform::sdl::keptPlaceOn({100, 50, 400, 600}, usable), (WindowPlace{100, 50, 400, 600}));
    // Kept on a larger display or a second one that is gone: scaled down keeping its shape.
    EXPECT_EQ(platform::sdl::keptPlaceOn({2500, 900, 600, 1000}, usable), (WindowPlace{848, 0, 432, 720}));
    // A portrait window kept on a 4K display, opened on a 1024x600 netbook: portrait still.
    EXPECT_EQ(platform::sdl::keptPlaceOn({1200, 100, 1215, 2160}, {0, 27, 1024, 573}),
              (WindowPlace{702, 27, 322, 573}));
    // A landscape one stays landscape, maximised or full screen stays so.
    WindowPlace wide{0, 0, 3000, 1000};
    wide.shown = platform::sdl::WindowShown::Maximised;
    WindowPlace wideHere{0, 0, 1280, 426};
    wideHere.shown = platform::sdl::WindowShown::Maximised;
    EXPECT_EQ(platform::sdl::keptPlaceOn(wide, usable), wideHere);
    EXPECT_EQ(platform::sdl::keptPlaceOn({-300, -20, 400, 600}, usable), (WindowPlace{0, 0, 400, 600}));
    EXPECT_EQ(platform::sdl::centredPlace(540, 960, usable), (WindowPlace{437, 0, 405, 720}));
}

TEST(WindowPlace, OnceTheFrameIsKnownTheWholeFrameIsOnTheDisplayAndAKeptPlaceDoesNotCreep) {
    using platform::sdl::framedPlace;
    // Openbox's frame: a 22-pixel title bar, 1-pixel sides, a 5-pixel bottom handle.
    platform::sdl::FrameEdges openbox{22, 1, 5, 1};
    WindowPlace laptop{0, 0, 1366, 768};
    // A new window: its frame, not its inside, is centred.
    EXPECT_EQ(framedPlace({498, 57, 367, 653}, openbox, laptop, true), (WindowPlace{499, 66, 367, 653}));
    // A kept inside goes back exactly where it was, start after start.
    WindowPlace kept{101, 222, 700, 500};
    EXPECT_EQ(framedPlace(kept, openbox, laptop, false), kept);
    // Kept with its title bar above the display's top, or its bottom below it: moved just enough.
    EXPECT_EQ(framedPlace({300, 5, 400, 600}, openbox, laptop, false), (WindowPlace{300, 22, 400, 600}));
    EXPECT_EQ(framedPlace({300, 300, 400, 600}, openbox, laptop, false), (WindowPlace{300, 163, 400, 600}));
    // Taller than the display leaves room for: shrunk to fit inside the frame, keeping its shape.
    EXPECT_EQ(framedPlace({0, 0, 540, 960}, openbox, laptop, true), (WindowPlace{475, 22, 416, 741}));
}

TEST(WindowPlace, WhereTheDisplayServerKeepsPlacesOnlyTheSizeIsKeptAndAnX11StateKeepsItsSize) {
    TempDir dir;
    std::vector<std::string> warnings;
    auto warn = [&](const std::string& w) { warnings.push_back(w); };
    std::string file = dir.file("state/sooth/window");
    platform::sdl::writePlace(file, {0, 0, 500, 889, false}, warn);
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "500 889\n");
    EXPECT_EQ(platform::sdl::readPlace(file, warn), (WindowPlace{0, 0, 500, 889, false}));
    EXPECT_TRUE(warnings.empty());

    const WindowPlace output{0, 0, 1920, 1080};
    // An X11 state read under Wayland: its size, no place.
    EXPECT_EQ(platform::sdl::keptSizeOn({1300, 40, 500, 889}, output), (WindowPlace{710, 95, 500, 889, false}));
    // Taller than a first window may be: shrunk, keeping its shape, to leave room for the title
    // bar and panels.
    EXPECT_EQ(platform::sdl::keptSizeOn({0, 0, 2500, 1080, false}, output), (WindowPlace{0, 125, 1920, 829, false}));
}

TEST(WindowPlace, IsKeptInAStateFileAndADamagedOneIsIgnoredWithOneWarning) {
    TempDir dir;
    std::vector<std::string> warnings;
    auto warn = [&](const std::string& w) { warnings.push_back(w); };
    std::string file = dir.file("state/sooth/window");
    EXPECT_FALSE(platform::sdl::readPlace(file, warn));
    platform::sdl::writePlace(file, {12, -34, 500, 889}, warn);
    EXPECT_EQ(platform::sdl::readPlace(file, warn), (WindowPlace{12, -34, 500, 889}));
    // Maximised or full screen, with the plain window's place to go back to; with or without a
    // place.
    using platform::sdl::WindowShown;
    const std::pair<WindowPlace, const char*> shownCases[] = {
        {{12, -34, 500, 889, true, WindowShown::Maximised}, "12 -34 500 889 maximised\n"},
        {{0, 0, 500, 889, false, WindowShown::FullScreen}, "500 889 fullscreen\n"}};
    for (const auto& [place, text] : shownCases) {
        platform::sdl::writePlace(file, place, warn);
        std::ifstream in(file);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), text);
        EXPECT_EQ(platform::sdl::readPlace(file, warn), place);
    }
    EXPECT_TRUE(warnings.empty());

    for (const char* damaged : {"", "12 34 500", "12 34 500 889 7", "a b c d", "0 0 5 5", "0 0 99999 500",
                                "\x01\x02\x03", "12 34 500 889 minimised", "12 34 500 889 maximised fullscreen"}) {
        SCOPED_TRACE(damaged);
        std::ofstream(file, std::ios::trunc) << damaged;
        warnings.clear();
        EXPECT_FALSE(platform::sdl::readPlace(file, warn));
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(file), std::string::npos);
        EXPECT_EQ(warnings[0].find('\n'), std::string::npos);
    }
}
