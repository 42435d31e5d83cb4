// Counts heap allocations made while counting is switched on.
#pragma once

#include <cstddef>

namespace alloc_counter {
void start();
// Allocations since start().
std::size_t stop();
}  // namespace alloc_counter
