// The logic of one frame, phase by phase (Google Benchmark), and the heap allocations it makes.
#pragma once

#include <string>

#include "figures.h"
#include "stats.h"

namespace bench {

// Each phase of each course against the engine stepping a scene that holds only a camera.
void frameLogic(Table& table, const std::string& workDir, int argc, char** argv);

// Allocations per frame over each whole course after its first frame; notes say which frames
// allocated.
void allocationsPerFrame(Table& table, Figures& figures, std::string& notes);

}  // namespace bench
