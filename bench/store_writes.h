// One durable preference write against writing and syncing a small file.
#pragma once

#include <string>

#include "stats.h"

namespace bench {

void storeWrites(Table& table, const std::string& workDir);

}  // namespace bench
