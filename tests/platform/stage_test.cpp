// The portrait stage: its rectangle in windows of every shape, and touches and keys in a window
// wider than the stage.
#include <gtest/gtest.h>

#include "platform/stage.h"
#include "support/test_world.h"

using platform::Stage;
using platform::fitStage;
using testing_support::TestWorld;

TEST(Stage, IsTheLargestCentredNineBySixteenRectangleOfTheWindow) {
    struct Case {
        int w, h;
        Stage expected;
    } cases[] = {
        {1080, 1920, {0, 0, 1080, 1920}},
        {540, 960, {0, 0, 540, 960}},
        {1920, 1080, {656, 0, 608, 1080}},
        {1280, 720, {437, 0, 405, 720}},
        {1366, 768, {467, 0, 432, 768}},
        {1000, 1000, {218, 0, 563, 1000}},
        {300, 900, {0, 183, 300, 533}},
        {541, 960, {0, 0, 541, 960}},  // a pixel off 9:16 fills
        {0, 0, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        Stage s = fitStage(c.w, c.h);
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_EQ(s.x, c.expected.x);
        EXPECT_EQ(s.y, c.expected.y);
        EXPECT_EQ(s.width, c.expected.width);
        EXPECT_EQ(s.height, c.expected.height);
    }
}

namespace {
testing_support::WorldOptions landscapeBall(const std::string& input) {
    testing_support::WorldOptions o;
    o.scene = "ball";
    o.width = 1920, o.height = 1080;
    o.input = input;
    return o;
}
bool revealed(TestWorld& w) { return w.object("Exit").activeInHierarchy(); }
}  // namespace

TEST(Stage, InALandscapeWindowTouchesBesideTheStageDoNothingAndOnItTheyCount) {
    // The Ball screen answers a touch once its camera is ready (frame 382).
    struct Case {
        const char* input;
        bool reveals;
    } cases[] = {
        {"tap@600:100,540", false},   // on the left bar
        {"tap@600:1800,540", false},  // on the right bar
        {"tap@600:660,540", true},    // just inside the stage's left edge
        {"tap@600", true},            // the window's centre is the stage's
        {"key@600:enter", true},      // a key that stands for a touch at the stage's centre
        {"key@600:space", true},      // on the Ball screen, Space too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        TestWorld w(landscapeBall(c.input));
        w.runUntil(620);
        EXPECT_EQ(w.engine().screenWidth(), 608);
        EXPECT_EQ(w.engine().screenHeight(), 1080);
        EXPECT_EQ(revealed(w), c.reveals);
    }
}

TEST(Stage, AScriptedTapOnANamedButtonFindsItOnTheStageAndEnterNeverPressesIt) {
    TestWorld w(landscapeBall("tap@600,tap@650:Exit"));
    w.runUntil(700);
    EXPECT_TRUE(w.engine().app().quitRequested());

    // Enter at the stage's centre reveals; more presses never reach a button, whatever lies there.
    TestWorld keys(landscapeBall("key@600:enter,key@650:enter,key@660:enter,key@700:enter"));
    keys.runUntil(760);
    EXPECT_TRUE(revealed(keys));
    EXPECT_EQ(keys.engine().events().count("button.click"), 0);
    EXPECT_FALSE(keys.engine().finished());
}
