// csRotate: a fixed turn per frame about the object's own axes, whatever its parent's rotation.
#include <gtest/gtest.h>

#include "app/visuals/visuals_support.h"

using namespace platform;
using testing_support::TestWorld;

namespace {

TEST(csRotate, TurnsAboutItsOwnYAxisUnderATurnedParent) {
    TestWorld world(visuals_test::options("motion"));
    Transform& t = world.object("Spinner").transform();
    const Quaternion start = t.rotation();
    const Vector3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};

    // 2 degrees a frame: a quarter turn about its own y after 45 frames takes x to -z and z to x.
    visuals_test::steps(world, 45);
    Quaternion quarter = t.rotation();
    visuals_test::expectNear(quarter.rotate(y), start.rotate(y), 1e-4f, "own y");
    visuals_test::expectNear(quarter.rotate(x), start.rotate({0, 0, -1}), 1e-4f, "own x");
    visuals_test::expectNear(quarter.rotate(z), start.rotate(x), 1e-4f, "own z");

    visuals_test::steps(world, 135);
    Quaternion full = t.rotation();
    for (const Vector3& v : {x, y, z}) visuals_test::expectNear(full.rotate(v), start.rotate(v), 1e-4f, "full turn");
}

}  // namespace
