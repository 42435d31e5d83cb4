// Frame pacing without vsync's help (the offscreen driver has none).
#include "sdl/frame_cap.h"

#include <algorithm>
#include <thread>

namespace platform::sdl {

FrameCap::FrameCap(double hz, double maxDelta)
    : period_(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(1.0 / (hz > 0 ? hz : 60)))),
      maxDelta_(maxDelta) {}

double FrameCap::next() {
    if (!started_) {
        started_ = true;
        last_ = Clock::now();
        due_ = last_ + period_;
        return std::chrono::duration<double>(period_).count();
    }
    std::this_thread::sleep_until(due_);
    Clock::time_point now = Clock::now();
    // A frame later than a whole period moves the schedule instead of rushing the next ones.
    due_ += period_;
    if (due_ <= now) due_ = now + period_;
    double delta = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return std::min(delta, maxDelta_);
}

}  // namespace platform::sdl
