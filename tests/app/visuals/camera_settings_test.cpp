// CameraSettings: half the screen height, written only when the height changes.
#include <gtest/gtest.h>

#include "app/visuals/visuals_support.h"
#include "visuals/camera_helpers.h"

using namespace platform;
using testing_support::TestWorld;

namespace {

TEST(CameraSettings, WritesHalfTheHeightOnlyWhenTheHeightChanges) {
    TestWorld world(visuals_test::options("backdrop", 450, 800));
    Camera& eye = world.get<Camera>("Eye");
    world.step();
    EXPECT_FLOAT_EQ(eye.orthographicSize, 400);
    EXPECT_EQ(world.scene().dumpFields(world.get<app::CameraSettings>("Eye"))["lastHeight"], 800.0f);

    // A size set by other code stays while the height does not change, whatever the width does
    // (a wider window keeps the same portrait stage; a narrower one would shorten it).
    eye.orthographicSize = 123;
    world.step();
    EXPECT_FLOAT_EQ(eye.orthographicSize, 123);
    world.backend().resize(1000, 800);
    world.step();
    EXPECT_FLOAT_EQ(eye.orthographicSize, 123);

    world.backend().resize(1000, 600);
    world.step();
    EXPECT_FLOAT_EQ(eye.orthographicSize, 300);
    EXPECT_EQ(world.engine().events().count("log"), 0);
}

}  // namespace
