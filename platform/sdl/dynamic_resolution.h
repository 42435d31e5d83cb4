// The share of the stage's pixels each way the window draws its world at, chosen from what its
// recent frames cost: a step lower when they would miss the display's frame, a step higher again
// once the larger size would fit with room to spare. The costs are read on the window's own
// clock: a window paced on a test's clock never changes it, and offscreen captures never ask.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

namespace platform::sdl {

class DynamicResolution {
public:
    // frameMs: the time a frame has at the display's rate.
    explicit DynamicResolution(double frameMs) : frameMs_(frameMs) {}
    // Takes what drawing a frame at scale() cost, in milliseconds; when that changes the scale,
    // the line saying so and why, else empty.
    std::string drawn(double costMs);
    float scale() const { return kScales[step_]; }

    // The steps down, each way: the world's cost falls with its pixels.
    static constexpr float kScales[] = {1.0f, 0.75f, 0.5f};
    // The frames a decision is taken over: about half a second of one phase.
    static constexpr std::size_t kFrames = 30;
    // A step up is taken when the median cost, grown by the larger size's pixels, stays under
    // this share of the frame: a phase that only just fits at the smaller size stays there.
    static constexpr double kRoom = 0.7;

private:
    double medianCost() const;
    double frameMs_;
    std::size_t step_ = 0;
    std::deque<double> costs_;  // the recent frames', at the current scale
};

}  // namespace platform::sdl
