// The Ball screen's course in wall time on displays of every common rate: the desktop loop steps
// the scene 60 times a second whatever the display does, on a simulated clock.
#include <gtest/gtest.h>

#include <cmath>

#include "ball/ball.h"
#include "ball_support.h"
#include "platform/fixed_step_loop.h"

using platform::FixedStepLoop;
using testing_support::TestWorld;

namespace {

// A display of `hz` frames a second: presenting a frame takes one refresh period of the clock.
struct SimulatedDisplay {
    explicit SimulatedDisplay(double hz) : period(1.0 / hz) {}
    double period;
    double now = 0;
    int presented = 0;
};

struct Moment {
    double wallSeconds = -1;
    int step = -1;
};

struct Course {
    Moment released, fadeEnded;  // the splash lets go; the logo's fade ends (the camera may go)
};

Course runBall(double hz) {
    TestWorld world(ball_test::options("en"));
    const app::Ball& ball = world.get<app::Ball>("Main Camera");
    SimulatedDisplay display(hz);
    Course course;
    FixedStepLoop loop({[&] { return display.now; },
                        [&] {
                            world.engine().update();
                            platform::Json f = world.scene().dumpFields(ball);
                            Moment at{display.now, world.frame()};
                            if (course.released.step < 0 && f["Hide_Logo"] == true) course.released = at;
                            if (course.fadeEnded.step < 0 && f["Camera_Go"] == true) course.fadeEnded = at;
                        },
                        [&] {
                            display.now += display.period;
                            ++display.presented;
                        },
                        [&] { return world.engine().finished() || course.fadeEnded.step >= 0; }});
    loop.run();
    return course;
}

}  // namespace

TEST(BallDisplayRates, TheSplashLastsThreeSecondsAndItsFadeAHundredAndOneStepsAtEveryRate) {
    for (double hz : {30.0, 60.0, 75.0, 120.0, 144.0, 240.0}) {
        SCOPED_TRACE(std::to_string(hz) + " Hz");
        Course c = runBall(hz);
        ASSERT_GE(c.fadeEnded.step, 0);
        EXPECT_EQ(c.released.step, 180);
        // The step that falls due at 3.0 s runs in the first frame at or after it.
        EXPECT_GE(c.released.wallSeconds, 3.0 - 1e-9);
        EXPECT_LT(c.released.wallSeconds, 3.0 + 1.0 / hz + 1e-9);
        EXPECT_NEAR(c.fadeEnded.step - c.released.step, 101, 1);
        EXPECT_NEAR(c.fadeEnded.wallSeconds - c.released.wallSeconds, 101.0 / 60, 1.0 / hz + 1.0 / 60);
    }
}

TEST(FixedStepLoop, StepsOncePerFrameAt60HzDespiteJitterAndBoundsTheCatchUpAfterAStall) {
    double now = 0;
    int steps = 0;
    int frame = 0;
    FixedStepLoop loop({[&] { return now; }, [&] { ++steps; }, [] {}, [] { return false; }});
    // The first frame shows the first step.
    EXPECT_EQ(loop.frame(), 1);
    // Refresh intervals a little short or long of 1/60 s: one step each, never 0 then 2.
    for (; frame < 600; ++frame) {
        now += 1.0 / 60 + (frame % 2 ? 0.0002 : -0.0002);
        EXPECT_EQ(loop.frame(), 1) << "frame " << frame;
    }
    // A one-second stall is not replayed at speed: a few steps at most, then the usual pace.
    now += 1.0;
    int afterStall = loop.frame();
    EXPECT_GE(afterStall, 1);
    EXPECT_LE(afterStall, FixedStepLoop::kMaxStepsPerFrame);
    now += 1.0 / 60;
    EXPECT_EQ(loop.frame(), 1);
    EXPECT_LT(steps, 1 + 600 + 60);
    // A clock that goes back (a changed system clock cannot, a steady one does not) runs nothing.
    now -= 5;
    EXPECT_EQ(loop.frame(), 0);
}

TEST(FixedStepLoop, ADisplaySlowerThanTheStepsRunsSeveralStepsPerFrameAndAFastOneSomeFramesWithNone) {
    for (double hz : {24.0, 30.0, 144.0, 240.0}) {
        double now = 0;
        int steps = 0, presented = 0;
        FixedStepLoop loop(
            {[&] { return now; }, [&] { ++steps; }, [&] { ++presented, now += 1.0 / hz; }, [&] { return now >= 10; }});
        loop.run();
        SCOPED_TRACE(std::to_string(hz) + " Hz");
        // Ten seconds of wall time are 600 steps (give or take the frame in progress), drawn at
        // the display's own rate.
        EXPECT_NEAR(steps, 600, 1 + 60 / hz);
        EXPECT_NEAR(presented, 10 * hz, 1);
    }
}
