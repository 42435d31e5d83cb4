// A fixed-step loop with an accumulator: zero, one or a few steps per displayed frame.
#include "platform/fixed_step_loop.h"

#include <algorithm>

namespace platform {

namespace {
// Display intervals jitter around their nominal length: a frame a hair short of a step still
// counts as a whole one, so a 60 Hz display runs exactly one step per frame instead of 0 and 2.
constexpr double kJitter = FixedStepLoop::kStepSeconds / 50;
}  // namespace

int FixedStepLoop::frame() {
    double now = hooks_.now();
    int steps = 0;
    if (!started_) {
        started_ = true;
        accumulator_ = kStepSeconds;
    } else {
        accumulator_ += std::max(0.0, now - last_);
    }
    last_ = now;
    while (accumulator_ >= kStepSeconds - kJitter && steps < kMaxStepsPerFrame && !hooks_.finished()) {
        hooks_.step();
        accumulator_ -= kStepSeconds;
        ++steps;
    }
    if (steps == kMaxStepsPerFrame) accumulator_ = std::min(accumulator_, 0.0);
    accumulator_ = std::max(accumulator_, -kJitter);
    if (!hooks_.finished()) hooks_.present();
    return steps;
}

void FixedStepLoop::run() {
    while (!hooks_.finished()) frame();
}

}  // namespace platform
