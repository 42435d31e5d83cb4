// Deciding the scale from the median of the recent frames' costs.
#include "sdl/dynamic_resolution.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace platform::sdl {

namespace {

std::string percent(float scale) {
    return scale >= 1 ? "the stage's full size"
                      : std::to_string(int(std::lround(scale * 100))) + " % of the stage's size";
}

std::string milliseconds(double ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f ms", ms);
    return text;
}

}  // namespace

// Sorts a copy, since nth_element reorders and drawn() still drops the oldest cost from the front.
// The list must not be empty; with 30 costs it takes index 15, the sixteenth smallest, so a few
// slow frames do not move it.
double DynamicResolution::medianCost() const {
    std::vector<double> sorted(costs_.begin(), costs_.end());
    std::nth_element(sorted.begin(), sorted.begin() + std::ptrdiff_t(sorted.size() / 2), sorted.end());
    return sorted[sorted.size() / 2];
}

std::string DynamicResolution::changed(double median, float was, const std::string& why) const {
    return "drawing: the world at " + percent(scale()) + ": the last " + std::to_string(kFrames) + " frames took " +
           milliseconds(median) + " (median) at " + percent(was) + why;
}

std::string DynamicResolution::drawn(double costMs) {
    costs_.push_back(costMs);
    if (costs_.size() > kFrames) costs_.pop_front();
    // No decision until the window is full; after that it slides, and every further frame is
    // judged.
    if (costs_.size() < kFrames) return {};
    const double median = medianCost();
    const float was = scale();
    std::string why;
    if (arriving_) {
        arriving_ = false;
        // A step that took the median from 20 ms to 12 ms keeps 0.6; a later median of 6 ms then
        // stands for 10 ms at the size above.
        kept_[step_] = std::min(1.0, median / departed_);
        if (kept_[step_] > 1 - kLeastSaving) {
            --step_;
            stepsInVain_ = true;
            why = ", against " + milliseconds(departed_) + " at " + percent(scale()) +
                  ": the smaller size saves too little";
        }
    }
    // A step just taken back ends the decision here: this median was measured at the smaller size.
    if (why.empty()) {
        // Frames that only just fit may be slow again the next moment: only a clearly cheaper
        // phase is worth trying a smaller size once more.
        if (median < kRoom * frameMs_) stepsInVain_ = false;
        if (median > frameMs_ && !stepsInVain_ && step_ + 1 < std::size(kScales)) {
            departed_ = median;
            arriving_ = true;
            ++step_;
            why = ", a frame has " + milliseconds(frameMs_);
        } else if (step_ > 0 && median / kept_[step_] < kRoom * frameMs_) {
            --step_;
            // The step has already moved, so the ratio that was judged is now one index further
            // on.
            why = ", about " + milliseconds(median / kept_[step_ + 1]) + " at " + percent(scale());
        } else {
            return {};
        }
    }
    // These costs belong to the old scale; the next decision waits for 30 new ones.
    costs_.clear();
    return changed(median, was, why);
}

}  // namespace platform::sdl
