// The one seedable source of every random draw.
#pragma once

#include <cstdint>
#include <random>

namespace platform {

class Random {
public:
    explicit Random(std::uint64_t seed) : engine_(seed) {}
    // A uniform integer from min up to, but not including, maxExclusive (min when the range is empty).
    int range(int min, int maxExclusive);
    void reseed(std::uint64_t seed) { engine_.seed(seed); }

private:
    std::mt19937_64 engine_;
};

}  // namespace platform
