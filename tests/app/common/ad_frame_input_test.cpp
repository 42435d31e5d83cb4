// The input of the frame in which the house ad appears still belongs to the screen; the ad takes
// the input from the next frame on. Back, Space and a tap, one frame before, in and after the
// ad's frame, on both screens.
#include <gtest/gtest.h>

#include "support/test_world.h"

using testing_support::TestWorld;
using testing_support::WorldOptions;

namespace {

struct Screen {
    const char* scene;
    const char* controllerObject;
    const char* controller;
    double adReadyAt;
    int adFrame;            // the frame in which the ad appears
    const char* touched;    // the controller's field that a touch (or Space) sets
    const char* backEvent;  // what Back does to the screen
};

// The Ball screen answers touches once its camera is ready (frame 382): its ad comes later.
const Screen kScreens[] = {
    {"ball", "Main Camera", "Ball", 7.0, 420, "Go_For_First", "app.quit"},
    {"story", "Cam", "Story", 2.0, 120, "first_hide", "process.kill"},
};

const char* const kInputs[] = {"escape", "space", "tap"};

std::string scriptOf(const std::string& input, int frame) {
    return input == "tap" ? "tap@" + std::to_string(frame) : "key@" + std::to_string(frame) + ":" + input;
}

}  // namespace

TEST(AdFrameInput, BelongsToTheScreenUpToTheAdsFrameAndToTheAdAfterIt) {
    for (const Screen& s : kScreens) {
        for (const char* input : kInputs) {
            for (int offset : {-1, 0, 1}) {
                int at = s.adFrame + offset;
                SCOPED_TRACE(std::string(s.scene) + " " + input + " at ad frame " +
                             (offset < 0   ? "- 1"
                              : offset > 0 ? "+ 1"
                                           : ""));
                WorldOptions o;
                o.scene = s.scene;
                o.adReadyAt = s.adReadyAt;
                o.input = scriptOf(input, at);
                TestWorld w(o);
                w.runUntil(s.adFrame + 3);
                auto& events = w.engine().events();
                // The ad appears in its frame unless Back ended the screen before it.
                bool endedBefore = std::string(input) == "escape" && offset < 0;
                EXPECT_EQ(events.count("ad.show"), endedBefore ? 0 : 1);
                bool screenGotIt = offset <= 0;
                if (std::string(input) == "escape") {
                    EXPECT_EQ(events.count(s.backEvent), screenGotIt ? 1 : 0);
                    // Back after the ad's frame closes the ad instead.
                    EXPECT_EQ(events.count("ad.close"), screenGotIt ? 0 : 1);
                } else {
                    bool touched = false;
                    for (auto& c : w.object(s.controllerObject).components())
                        if (w.scene().typeName(*c) == s.controller)
                            touched = w.scene().dumpFields(*c)[s.touched] == true;
                    EXPECT_EQ(touched, screenGotIt);
                    EXPECT_TRUE(w.engine().ads().modalShown());
                }
            }
        }
    }
}

// Ctrl+Q is the desktop's quit: over the ad it closes the ad and leaves the screen as Back does.
TEST(AdFrameInput, CtrlQLeavesTheScreenEvenWhileTheAdIsShown) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(s.scene);
        WorldOptions o;
        o.scene = s.scene;
        o.adReadyAt = s.adReadyAt;
        o.input = "key@" + std::to_string(s.adFrame + 30) + ":ctrl+q";
        TestWorld w(o);
        w.runUntil(s.adFrame + 33);
        auto& events = w.engine().events();
        EXPECT_EQ(events.count("ad.show"), 1);
        EXPECT_EQ(events.count("ad.close"), 1);
        EXPECT_EQ(events.count(s.backEvent), 1);
    }
}
