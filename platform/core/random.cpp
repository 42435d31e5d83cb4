// Uniform integers in a half-open range from the seedable generator.
#include "platform/random.h"

namespace platform {

int Random::range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    std::uniform_int_distribution<int> d(min, maxExclusive - 1);
    return d(engine_);
}

}  // namespace platform
