// The decoded-picture cache on disk as the window's size changes from start to start.
#pragma once

#include <string>

#include "figures.h"
#include "stats.h"

namespace bench {

// Starts both screens (first frame only) at 13 window sizes from 360x640 to 1200x2133, one
// after another over one cache folder below workDir, and adds the cache's size after the first
// size and after the last beside the shipped settings' limit.
void pictureCacheGrowth(Table& table, Figures& figures, const std::string& workDir);

}  // namespace bench
