// The interpolation helpers at their edges.
#include <gtest/gtest.h>

#include <utility>

#include "platform/math.h"

using namespace platform;

// A factor outside 0 to 1 gives an end point, not a point beyond it: 7 gives b and -3 gives a,
// compared exactly.
TEST(Lerp, ClampsTheFactorAndLandsExactly) {
    Color a{0, 0, 0, 0}, b{1, 0.5f, 0.25f, 1};
    EXPECT_EQ(lerp(a, b, 1.0f), b);
    EXPECT_EQ(lerp(a, b, 7.0f), b);
    EXPECT_EQ(lerp(a, b, -3.0f), a);
    Color half = lerp(a, b, 0.5f);
    EXPECT_FLOAT_EQ(half.g, 0.25f);
    EXPECT_EQ(lerp(Vector3{1, 2, 3}, Vector3{5, 6, 7}, 2.0f), (Vector3{5, 6, 7}));
}

TEST(Lerp, AFullFactorLandsExactlyWhereTheSumWouldRoundPast) {
    // For these pairs a + (b - a) * 1 is not b in float arithmetic.
    const std::pair<float, float> pairs[] = {{-7.65361357f, 5.75082874f}, {0.3f, -4.12f}, {0.1f, 0.7f}, {1e-8f, 1}};
    for (auto [a, b] : pairs) {
        // 1.5 is clamped to 1, so both factors must return b itself; a tolerance here would hide
        // the rounding this test is about.
        for (float t : {1.0f, 1.5f}) {
            EXPECT_EQ(lerp(Vector3{a, a, a}, Vector3{b, b, b}, t), (Vector3{b, b, b})) << a << " -> " << b;
            EXPECT_EQ(lerp(Color{a, a, a, a}, Color{b, b, b, b}, t), (Color{b, b, b, b})) << a << " -> " << b;
        }
    }
}

TEST(StepToward, NeverOvershootsAndLandsOnTarget) {
    Vector3 target{0, 0, -4};
    Vector3 p{0, 0, -4.12f};
    // The gap is 0.12, so steps of 0.05 reach -4.07 and -4.02. The last 0.02 is less than a step,
    // and the third call lands on the target.
    p = stepToward(p, target, 0.05f);
    EXPECT_NEAR(p.z, -4.07f, 1e-5);
    p = stepToward(p, target, 0.05f);
    p = stepToward(p, target, 0.05f);
    EXPECT_EQ(p, target);
    // A zero distance and a negative step.
    EXPECT_EQ(stepToward(target, target, -1), target);
    // A negative step moves away from the target: 1 - 0.5 = 0.5.
    Vector3 away = stepToward(Vector3{0, 0, 1}, Vector3{0, 0, 2}, -0.5f);
    EXPECT_FLOAT_EQ(away.z, 0.5f);
}

// The wave repeats every 2 * height: with height 2, x = 6 is the same as x = 2, the peak. Negative
// x mirrors, so -0.5 gives 0.5.
TEST(Triangle, RisesAndFallsOverTwiceTheHeight) {
    struct Case {
        float x, height, expected;
    } cases[] = {{0, 1, 0}, {0.5f, 1, 0.5f}, {1, 1, 1},        {1.5f, 1, 0.5f},
                 {2, 1, 0}, {3, 1, 1},       {-0.5f, 1, 0.5f}, {6, 2, 2}};
    for (auto c : cases) EXPECT_NEAR(triangle(c.x, c.height), c.expected, 1e-5) << c.x;
}

TEST(Rotation, TurnsAboutOwnAndWorldAxes) {
    Quaternion q = Quaternion::euler({0, 90, 0});
    Vector3 v = q.rotate({1, 0, 0});
    EXPECT_NEAR(v.x, 0, 1e-5);
    // Fixes the direction of the turn; the opposite one would give +1.
    EXPECT_NEAR(v.z, -1, 1e-5);
    // Three different angles, so axes swapped between euler and eulerAngles would show.
    Vector3 e = Quaternion::euler({10, 20, 30}).eulerAngles();
    EXPECT_NEAR(e.x, 10, 1e-3);
    EXPECT_NEAR(e.y, 20, 1e-3);
    EXPECT_NEAR(e.z, 30, 1e-3);
}
