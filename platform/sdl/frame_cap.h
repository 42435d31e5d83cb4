// A steady frame rate: waits out the rest of each frame's period, measures the real frame time.
#pragma once

#include <chrono>

namespace platform::sdl {

class FrameCap {
  public:
    // hz: the display's rate (60 when unknown); maxDelta: the longest frame the game clock sees.
    explicit FrameCap(double hz, double maxDelta = 0.1);
    // Sleeps until the next frame is due; returns the seconds since the previous frame began.
    double next();

  private:
    using Clock = std::chrono::steady_clock;
    Clock::duration period_;
    double maxDelta_;
    Clock::time_point due_{}, last_{};
    bool started_ = false;
};

}  // namespace platform::sdl
