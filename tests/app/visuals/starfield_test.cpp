// Starfield: covering the screen, following its camera and the parallax offsets.
#include <gtest/gtest.h>

#include "app/visuals/visuals_support.h"
#include "visuals/camera_helpers.h"
#include "visuals/starfield.h"

using namespace platform;
using testing_support::TestWorld;

namespace {

TestWorld backdrop(int width, int height) { return TestWorld(visuals_test::options("backdrop", width, height)); }

TEST(Starfield, SpansTheLargerScreenSideAndRescalesOnlyOnASizeChange) {
    TestWorld world = backdrop(450, 800);
    Transform& t = world.object("Backdrop").transform();
    const app::Starfield& field = world.get<app::Starfield>("Backdrop");
    world.step();
    EXPECT_EQ(t.localScale(), (Vector3{80, 1, 80}));
    EXPECT_EQ(world.scene().dumpFields(field)["lastScreenSize"], Json::array({450.0f, 800.0f}));

    // The same size leaves a scale set meanwhile alone.
    t.setLocalScale({1, 1, 1});
    world.step();
    EXPECT_EQ(t.localScale(), (Vector3{1, 1, 1}));

    // A larger window updates; the screen the scene sees is the window's portrait stage, so a
    // landscape window spans its height.
    world.backend().resize(1920, 1080);
    world.step();
    EXPECT_EQ(t.localScale(), (Vector3{108, 1, 108}));
    EXPECT_EQ(world.scene().dumpFields(field)["lastScreenSize"], Json::array({608.0f, 1080.0f}));
    EXPECT_EQ(world.engine().events().count("log"), 0);
}

TEST(Starfield, FollowsTheCameraInXYAndScrollsEachLayerByItsDistance) {
    TestWorld world = backdrop(800, 400);
    world.step();
    EXPECT_EQ(world.object("Backdrop").transform().position(), (Vector3{500, -500, 50}));
    const Material& stars = *world.scene().material("Stars");
    struct Layer {
        const char* property;
        Vector2 offset;
    } layers[] = {
        {"_Background", {0.05f, -0.05f}},
        {"_SmallStars", {0.1f, -0.1f}},
        {"_MediumStars", {0.2f, -0.2f}},
        {"_BigStars", {0.5f, -0.5f}},
    };
    for (const Layer& l : layers) {
        EXPECT_FLOAT_EQ(stars.textureOffset(l.property).x, l.offset.x) << l.property;
        EXPECT_FLOAT_EQ(stars.textureOffset(l.property).y, l.offset.y) << l.property;
    }

    // The camera's depth never reaches the backdrop.
    world.object("Eye").transform().setPosition({-1000, 2000, 77});
    world.step();
    EXPECT_EQ(world.object("Backdrop").transform().position(), (Vector3{-1000, 2000, 50}));
    EXPECT_FLOAT_EQ(stars.textureOffset("_BigStars").x, -1.0f);
    EXPECT_FLOAT_EQ(stars.textureOffset("_BigStars").y, 2.0f);
}

TEST(Starfield, FollowsWhereTheCameraMovedInTheSameFrame) {
    // The backdrop comes first in the scene, so its update runs before the camera moves.
    TestWorld world = backdrop(800, 400);
    world.get<app::CameraMove>("Eye").speed = 10;
    for (float x : {510.0f, 520.0f}) {
        world.step();
        EXPECT_FLOAT_EQ(world.object("Eye").transform().position().x, x);
        EXPECT_FLOAT_EQ(world.object("Backdrop").transform().position().x, x);
        EXPECT_FLOAT_EQ(world.scene().material("Stars")->textureOffset("_BigStars").x, x / 1000);
    }
}

}  // namespace
