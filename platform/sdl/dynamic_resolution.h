// The share of the stage's size each way the window draws its world at, chosen from what its
// recent frames cost: a step lower when they would miss the display's frame, a step higher again
// once the larger size would fit with room to spare, judged by what the step down was seen to
// save. The costs are read on the window's own clock: a window paced on a test's clock never
// changes it, and offscreen captures never ask.
#pragma once

#include <cstddef>
#include <deque>
#include <iterator>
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
    // A step up is taken when the median cost, grown by what the step down was seen to save,
    // stays under this share of the frame: a phase that only just fits at the smaller size stays.
    static constexpr double kRoom = 0.7;
    // A step down that saves less than this share of the cost (the time goes elsewhere than the
    // world's pixels) is taken back, and none is taken again until frames fit with room (kRoom).
    static constexpr double kLeastSaving = 0.1;

private:
    double medianCost() const;
    // The line for a change from the scale `was`, with the median that moved it.
    std::string changed(double median, float was, const std::string& why) const;
    double frameMs_;
    std::size_t step_ = 0;
    std::deque<double> costs_;  // the recent frames', at the current scale
    // By step: its cost against the step above, as seen when it was last taken (1 until then).
    double kept_[std::size(kScales)] = {1, 1, 1};
    double departed_ = 0;       // the median that took the last step down
    bool arriving_ = false;     // the first frames after a step down, which tell what it saved
    bool stepsInVain_ = false;  // a step down saved too little: none until frames fit with room
};

}  // namespace platform::sdl
