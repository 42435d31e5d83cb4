// Touches: only one that begins in the ready phase counts; held or early touches do nothing.
#include "ball/ball.h"
#include "ball_support.h"

namespace {

using namespace ball_test;
using testing_support::TestWorld;

// Reads Go_For_First from the controller's dumped fields, so the tests can tell an accepted touch
// without calling into the screen.
bool revealed(TestWorld& w) { return ballFields(w)["Go_For_First"]; }

TEST(BallTouch, TouchesBeforeTheReadyPhaseAreNeitherActedOnNorRemembered) {
    // Frame 382 sets the ready flag only after its touches were read.
    for (int frame : {0, 100, 200, 300, kReadySet}) {
        SCOPED_TRACE(frame);
        TestWorld w(options("en", "2026-12-31", "tap@" + std::to_string(frame)));
        // Running on to 500, well past the ready frame, gives a touch that was queued instead of
        // dropped the time to show itself.
        w.runUntil(500);
        EXPECT_FALSE(revealed(w));
        EXPECT_TRUE(active(w, "Tap_Gameobject"));
        EXPECT_FALSE(active(w, "Create_Gameobject"));
    }
}

TEST(BallTouch, FirstReadyFrameAcceptsATouch) {
    // Touches are read before the flag is set, so the frame after kReadySet is the earliest that
    // can accept one.
    TestWorld w(options("en", "2026-12-31", "tap@" + std::to_string(kReadySet + 1)));
    w.runUntil(kReadySet + 1);
    EXPECT_TRUE(revealed(w));
    EXPECT_FALSE(active(w, "Tap_Gameobject"));
}

TEST(BallTouch, TouchHeldFromBeforeTheReadyPhaseDoesNotCount) {
    // The second script lifts the finger at 550, in the ready phase: a release must not count as a
    // touch either.
    for (const char* script : {"down@300", "down@300,up@550"}) {
        SCOPED_TRACE(script);
        TestWorld w(options("en", "2026-12-31", script));
        w.runUntil(650);
        EXPECT_FALSE(revealed(w));
        EXPECT_TRUE(active(w, "Tap_Gameobject"));
    }
}

TEST(BallTouch, SeveralTouchesInOneFrameAreOneTouch) {
    TestWorld one(options("en", "2026-12-31", "tap@600"));
    TestWorld three(options("en", "2026-12-31", "tap@600,tap@600:100,100,tap@600:900,300"));
    one.runUntil(650);
    three.runUntil(650);
    EXPECT_TRUE(revealed(three));
    // Both worlds have run equally long since their tap, so equal alpha means the extra touches
    // did not push the fade further.
    EXPECT_FLOAT_EQ(ballFields(three)["Alpha_For_Logo"].get<float>(), ballFields(one)["Alpha_For_Logo"].get<float>());
    EXPECT_FALSE(active(three, "Tap_Gameobject"));
}

TEST(BallTouch, TapPromptIsShownAgainInEveryReadyFrameUntilTheFirstTouch) {
    TestWorld w(options("en", "2026-12-31", "tap@600"));
    w.runUntil(450);
    // Hidden by hand, the prompt can only return if the next frame switches it on again.
    w.object("Tap_Gameobject").setActive(false);
    w.step();
    EXPECT_TRUE(active(w, "Tap_Gameobject"));
    w.runUntil(600);
    w.object("Tap_Gameobject").setActive(false);
    w.runUntil(620);
    EXPECT_FALSE(active(w, "Tap_Gameobject"));
}

}  // namespace
