// The calm-motion rates: a quarter of a second for every fade.
#include "common/calm_motion.h"

#include <algorithm>

namespace app {

namespace {
constexpr float kCalmFadeSeconds = 0.25f;
// The Ball screen's fades are counted in frames, at the usual 60 a second.
constexpr float kStepsPerSecond = 60;
// 1 - (1 - 16/60)^15 is above 0.99: fifteen frames close nearly all of the gap.
constexpr float kCalmFadeRatePerSecond = 16;
}  // namespace

bool reducesMotion(const platform::Services& services) { return services.reduceMotion; }

float calmFadeStep(const platform::Services& services, float step) {
    if (!reducesMotion(services)) return step;
    return std::max(step, 1 / (kCalmFadeSeconds * kStepsPerSecond));
}

float calmFadeFactor(const platform::Services& services, float factor, float frameTime) {
    if (!reducesMotion(services)) return factor;
    return std::max(factor, kCalmFadeRatePerSecond * frameTime);
}

}  // namespace app
