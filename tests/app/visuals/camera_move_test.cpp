// CameraMove: a fixed step along world x per frame, so the speed follows the frame rate.
#include <gtest/gtest.h>

#include "app/visuals/visuals_support.h"
#include "visuals/camera_helpers.h"

using namespace platform;
using testing_support::TestWorld;

namespace {

// Runs one second's worth of frames at two frame rates and compares the distance moved. Speed 1
// covers 60 units in 60 frames but 30 in 30 frames, and speed -1 turns the direction round.
TEST(CameraMove, StepsAlongWorldXEveryFrameUnderATurnedParent) {
    struct Case {
        double fps;
        float speed;
        float travelPerSecond;
    } cases[] = {{60, 1, 60}, {30, 1, 30}, {60, -1, -60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fps << " fps, speed " << c.speed);
        TestWorld world(visuals_test::options("motion", 1080, 1920, c.fps));
        world.get<app::CameraMove>("Drifter").speed = c.speed;
        Transform& t = world.object("Drifter").transform();
        // Taken in world space, since a local position would follow the turned parent's axes.
        Vector3 start = t.position();
        visuals_test::steps(world, int(c.fps));
        visuals_test::expectNear(t.position(), start + Vector3{c.travelPerSecond, 0, 0}, 1e-3f, "position");
    }
}

}  // namespace
