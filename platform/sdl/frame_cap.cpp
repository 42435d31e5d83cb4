// Frame pacing without vsync's help (the offscreen driver has none).
#include "sdl/frame_cap.h"

#include <thread>

namespace platform::sdl {

FrameCap::FrameCap(double hz)
    : hz_(hz > 0 ? hz : 60),
      period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / hz_))) {}

void FrameCap::wait() {
    Clock::time_point now = Clock::now();
    if (!started_) {
        started_ = true;
        due_ = now + period_;
        return;
    }
    std::this_thread::sleep_until(due_);
    // A frame later than a whole period moves the schedule instead of rushing the next ones.
    due_ += period_;
    now = Clock::now();
    if (due_ <= now) due_ = now + period_;
}

}  // namespace platform::sdl
