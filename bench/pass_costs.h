// What each drawn thing costs at 1080x1920: a frame in the middle of every phase drawn whole,
// then again with each visible picture, text or mesh left out (made clear for the one draw),
// the difference being its cost. The software renderer has no timer per draw, so this is it.
#pragma once

#include <string>

#include "figures.h"

namespace bench {

// A table of each phase's whole frame and its dearest parts.
std::string passCosts(Figures& figures);

}  // namespace bench
