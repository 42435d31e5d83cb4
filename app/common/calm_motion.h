// Calm motion (the reduce_motion setting): the decorative motion stops and fades last about a
// quarter of a second. The screens' course (texts, order, stored record, answers) is untouched.
#pragma once

#include "platform/services.h"

namespace app {

bool reducesMotion(const platform::Services& services);
// A fade counted in frames (the Ball screen's): the step per frame, at least a quarter second's.
float calmFadeStep(const platform::Services& services, float step);
// A fade by a lerp factor per frame of frameTime seconds (the Story screen's): with calm motion
// the factor closes 99% of the gap within a quarter of a second.
float calmFadeFactor(const platform::Services& services, float factor, float frameTime);

}  // namespace app
