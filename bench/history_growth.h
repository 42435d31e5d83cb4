// How the cost of a start, of `sooth today` and of `sooth history` grows with the days kept.
#pragma once

#include <string>

#include "figures.h"
#include "stats.h"

namespace bench {

void historyGrowth(Table& table, Figures& figures, const std::string& workDir);

}  // namespace bench
