// A steady frame rate: waits out the rest of each frame's period at the display's rate.
#pragma once

#include <chrono>

namespace platform::sdl {

class FrameCap {
  public:
    // hz: the display's rate (60 when unknown).
    explicit FrameCap(double hz);
    // Sleeps until the next frame is due.
    void wait();
    double hz() const { return hz_; }

  private:
    using Clock = std::chrono::steady_clock;
    double hz_;
    Clock::duration period_;
    Clock::time_point due_{};
    bool started_ = false;
};

}  // namespace platform::sdl
