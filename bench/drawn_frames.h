// Whole frames (logic, drawing at 1080x1920 on the software renderer, presenting) against a bare
// frame that only clears and presents, alternating frame by frame.
#pragma once

#include "stats.h"

namespace bench {

void drawnFrames(Table& table);

}  // namespace bench
