// The seedable source of the app's random draws (--seed fixes them all). Particle systems keep
// a generator of their own, seeded by their object's name: how many particles a frame emits
// depends on the frame time and on calm motion, which must not shift the app's draws.
#pragma once

#include <cstdint>
#include <random>

namespace platform {

class Random {
public:
    explicit Random(std::uint64_t seed) : engine_(seed) {}
    // A uniform integer from min up to, but not including, maxExclusive (min when the range is empty).
    int range(int min, int maxExclusive);

private:
    std::mt19937_64 engine_;
};

}  // namespace platform
