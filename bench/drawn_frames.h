// Whole frames (logic, drawing at 1080x1920 on the software renderer, presenting) against a bare
// frame that only clears and presents, alternating frame by frame.
#pragma once

#include <string>

#include "figures.h"
#include "stats.h"

namespace bench {

// Adds the rows to the table and a phase-by-phase table of the drawn frames to byPhase; renderer
// receives the GL renderer and version the frames were drawn with.
void drawnFrames(Table& table, Figures& figures, std::string& byPhase, std::string& renderer);

}  // namespace bench
