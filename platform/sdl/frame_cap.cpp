// Frame pacing without vsync's help (the offscreen driver has none).
#include "sdl/frame_cap.h"

#include <thread>

namespace platform::sdl {

namespace {
// The cap runs a little ahead of the display. With vsync the swap sets the pace and the cap never
// holds a frame past the refresh it could have made (a display a hair faster than the rate SDL
// reports would otherwise drop a frame every few seconds); without vsync frames still come at
// about the display's rate.
constexpr double kAhead = 1.01;
}  // namespace

FrameCap::FrameCap(double hz, Hooks hooks) : hooks_(std::move(hooks)) {
    setRate(hz);
    if (!hooks_.now) hooks_.now = [] { return Clock::now(); };
    if (!hooks_.sleepUntil) hooks_.sleepUntil = [](Clock::time_point t) { std::this_thread::sleep_until(t); };
}

void FrameCap::setRate(double hz) {
    hz_ = hz > 0 ? hz : 60;
    period_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / (hz_ * kAhead)));
}

void FrameCap::wait() {
    Clock::time_point now = hooks_.now();
    if (!started_) {
        started_ = true;
        due_ = now + period_;
        return;
    }
    hooks_.sleepUntil(due_);
    // A frame later than a whole period moves the schedule instead of rushing the next ones.
    due_ += period_;
    now = hooks_.now();
    if (due_ <= now) due_ = now + period_;
}

}  // namespace platform::sdl
