// The desktop's frame loop: the scene steps at a fixed rate whatever the display's refresh rate,
// and a frame is presented at the display's own pace.
#pragma once

#include <functional>

namespace platform {

class FixedStepLoop {
public:
    struct Hooks {
        std::function<double()> now;    // seconds on a steady clock
        std::function<void()> step;     // one step of the scene's logic
        std::function<void()> present;  // draws and shows a frame, waiting for the display
        std::function<bool()> finished;
    };
    static constexpr double kStepSeconds = 1.0 / 60;
    // A stall (a dragged window, a suspended laptop) replays at most this many steps at once;
    // the rest of it is dropped rather than played back at speed.
    static constexpr int kMaxStepsPerFrame = 6;

    explicit FixedStepLoop(Hooks hooks) : hooks_(std::move(hooks)) {}
    // Presents frames until the scene has finished.
    void run();
    // One displayed frame: the steps that fell due since the previous one (the first frame runs
    // exactly one), then the frame is presented unless the scene finished. Returns the steps run.
    int frame();

private:
    Hooks hooks_;
    double last_ = 0;
    double accumulator_ = 0;
    bool started_ = false;
};

}  // namespace platform
