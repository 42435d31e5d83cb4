// Shared bits of the decorative-component tests: their scenes and vector comparison.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "platform/math.h"
#include "support/test_world.h"

namespace visuals_test {

// A world on one of the scenes beside these tests.
inline testing_support::WorldOptions options(const std::string& scene, int width = 1080, int height = 1920,
                                             double fps = 60) {
    testing_support::WorldOptions o;
    o.scene = std::string(SOOTH_TEST_DIR) + "/app/visuals/" + scene + ".json";
    o.width = width;
    o.height = height;
    o.fps = fps;
    return o;
}

inline void expectNear(const platform::Vector3& actual, const platform::Vector3& expected, float tolerance,
                       const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what << " x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what << " y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what << " z";
}

inline void steps(testing_support::TestWorld& world, int count) {
    for (int i = 0; i < count; ++i) world.step();
}

}  // namespace visuals_test
