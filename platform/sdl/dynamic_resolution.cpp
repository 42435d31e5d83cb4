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

double DynamicResolution::medianCost() const {
    std::vector<double> sorted(costs_.begin(), costs_.end());
    std::nth_element(sorted.begin(), sorted.begin() + std::ptrdiff_t(sorted.size() / 2), sorted.end());
    return sorted[sorted.size() / 2];
}

std::string DynamicResolution::drawn(double costMs) {
    costs_.push_back(costMs);
    if (costs_.size() > kFrames) costs_.pop_front();
    if (costs_.size() < kFrames) return {};
    const double median = medianCost();
    const float was = scale();
    const std::string measured = "the last " + std::to_string(kFrames) + " frames took " + milliseconds(median) +
                                 " (median) at " + percent(was) + ", a frame has " + milliseconds(frameMs_);
    if (median > frameMs_ && step_ + 1 < std::size(kScales)) {
        ++step_;
    } else if (double larger = step_ > 0 ? kScales[step_ - 1] / was : 0;
               step_ > 0 && median * larger * larger < kRoom * frameMs_) {
        --step_;
    } else {
        return {};
    }
    costs_.clear();
    return "drawing: the world at " + percent(scale()) + ": " + measured;
}

}  // namespace platform::sdl
