// The frame cap on simulated displays: with vsync it never makes a frame miss a refresh, also when
// the display runs a hair faster or slower than the whole number SDL reports; without vsync it
// draws at about the display's rate.
#include <gtest/gtest.h>

#include <cmath>

#include "sdl/frame_cap.h"

using platform::sdl::FrameCap;

namespace {

struct Display {
    double refreshHz;  // what the display really does
    int reportedHz;    // what SDL reports: a whole number
    bool vsync;
};

struct Paced {
    int missedRefreshes = 0;  // refreshes that passed without a new frame
    double framesPerSecond = 0;
};

// Frames that take 4 ms of logic and drawing each, presented on the display, paced by the cap.
Paced run(const Display& d, int frames) {
    using Clock = FrameCap::Clock;
    double now = 0;  // seconds
    auto at = [](double s) {
        return Clock::time_point(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s)));
    };
    auto seconds = [](Clock::time_point t) { return std::chrono::duration<double>(t.time_since_epoch()).count(); };
    FrameCap cap(d.reportedHz,
                 {[&] { return at(now); }, [&](Clock::time_point t) { now = std::max(now, seconds(t)); }});
    double refresh = 1.0 / d.refreshHz;
    long lastRefresh = -1;
    Paced p;
    double start = 0;
    for (int i = 0; i < frames; ++i) {
        now += 0.004;
        if (d.vsync) {
            // The swap returns at the next refresh.
            long r = long(std::floor(now / refresh)) + 1;
            now = double(r) * refresh;
            if (lastRefresh >= 0) p.missedRefreshes += int(r - lastRefresh - 1);
            lastRefresh = r;
        }
        cap.wait();
        if (i == 0) start = now;
    }
    p.framesPerSecond = (frames - 1) / (now - start);
    return p;
}

}  // namespace

TEST(FrameCap, WithVsyncNoRefreshIsMissedAndWithoutItFramesComeAtTheDisplaysRate) {
    for (Display d : {Display{60.0, 60, true}, Display{59.94, 60, true}, Display{60.05, 60, true},
                      Display{143.86, 144, true}, Display{144.2, 144, true}, Display{30.02, 30, true}}) {
        SCOPED_TRACE(std::to_string(d.refreshHz) + " Hz reported as " + std::to_string(d.reportedHz));
        Paced p = run(d, 20000);
        EXPECT_EQ(p.missedRefreshes, 0);
        EXPECT_NEAR(p.framesPerSecond, d.refreshHz, d.refreshHz * 0.001);
    }
    for (int hz : {30, 60, 144}) {
        SCOPED_TRACE(std::to_string(hz) + " Hz without vsync");
        Paced p = run(Display{double(hz), hz, false}, 5000);
        EXPECT_NEAR(p.framesPerSecond, hz, hz * 0.02);
    }
}
