// Shared pieces of the Ball screen's scenario tests: worlds on the real scene, state and store
// reads.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/catalogue.h"
#include "platform/assets.h"
#include "platform/dump.h"
#include "platform/random.h"
#include "support/store_files.h"
#include "support/test_world.h"

namespace ball_test {

// Frames of the course at 60 fps with the scene's camera: the routine releases the splash in
// frame 180, the fade ends in frame 281, the camera reaches z = -4 in frame 381 and the ready
// phase is set in frame 382.
inline constexpr int kLastFadeFrame = 281;
inline constexpr int kReadySet = 382;
inline constexpr int kTapFrame = 600;

inline testing_support::WorldOptions options(const std::string& lang, const std::string& today = "2026-12-31",
                                             const std::string& input = "", std::uint64_t seed = 1) {
    testing_support::WorldOptions o;
    o.scene = "ball";
    o.lang = lang;
    o.today = today;
    o.input = input;
    o.seed = seed;
    return o;
}

// The Ball controller's fields, as a dump shows them.
inline platform::Json ballFields(testing_support::TestWorld& world) {
    return platform::worldPicture(world.engine())["controllers"]["Main Camera"]["Ball"];
}

inline std::vector<std::string> catalogue(const std::string& name) {
    return app::loadCatalogue(platform::DataFolder(SOOTH_DATA_DIR), "catalogues/ball/" + name + ".txt",
                              name == "texts_ru" ? 123 : 90, 108);
}

using testing_support::prefill;
using testing_support::stored;

// A seed whose first draw from [0, count) is the wanted index: the screen's first random draw is
// its start-up's MyIndex, so this makes that draw land where a test needs it.
inline std::uint64_t seedDrawingFirst(int wanted, int count) {
    for (std::uint64_t seed = 1;; ++seed)
        if (platform::Random(seed).range(0, count) == wanted) return seed;
}

inline bool active(testing_support::TestWorld& world, const std::string& name) {
    return world.object(name).activeInHierarchy();
}

}  // namespace ball_test
