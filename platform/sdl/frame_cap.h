// A steady frame rate: waits out the rest of each frame's period at the display's rate.
#pragma once

#include <chrono>
#include <functional>

namespace platform::sdl {

class FrameCap {
public:
    using Clock = std::chrono::steady_clock;
    // The clock and the sleep; a test gives simulated ones.
    struct Hooks {
        std::function<Clock::time_point()> now;
        std::function<void(Clock::time_point)> sleepUntil;
    };
    // hz: the display's rate (60 when unknown).
    explicit FrameCap(double hz, Hooks hooks = {});
    // Sleeps until the next frame is due.
    void wait();
    // Paces the frames after the one already due at this rate (a window out of focus slows down).
    void setRate(double hz);
    double hz() const { return hz_; }

private:
    double hz_ = 60;
    Clock::duration period_{};
    Hooks hooks_;
    Clock::time_point due_{};
    bool started_ = false;
};

}  // namespace platform::sdl
