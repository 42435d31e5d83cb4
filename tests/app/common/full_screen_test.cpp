// Fitting a sprite to an orthographic camera's view on the portrait stage of an 800 x 400 window
// (225 x 400 pixels).
#include <gtest/gtest.h>

#include "common/full_screen.h"
#include "platform/assets.h"
#include "support/test_world.h"

namespace {

using platform::Vector3;

struct FitCase {
    int fitToScreenWidth, fitToScreenHeight;
    Vector3 expected;
};

testing_support::WorldOptions sceneOnAWideScreen() {
    testing_support::WorldOptions o;
    o.scene = std::string(SOOTH_TEST_DIR) + "/app/common/full_screen_scene.json";
    o.width = 800;
    o.height = 400;
    return o;
}

class FullScreenFit : public ::testing::Test {
protected:
    testing_support::TestWorld world{sceneOnAWideScreen()};
    platform::GameObject& picture = world.object("Picture");
    platform::Camera& cam = world.get<platform::Camera>("Cam");
    // 8 x 4 pixels at 2 per unit: a sprite of 4 x 2 units, as no asset has that shape.
    platform::Sprite fourByTwo{"pictures/four_by_two.png", 8, 4, 2};

    Vector3 fit(int w, int h) {
        app::FullScreen::ResizeSpriteToScreen(picture, cam, w, h);
        return picture.transform().localScale();
    }
};

void expectScale(const Vector3& actual, const Vector3& expected, const std::string& what) {
    EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
    EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
    EXPECT_FLOAT_EQ(actual.z, expected.z) << what;
}

// Visible height 10, visible width 5.625; the depth becomes 0 as soon as either fit is non-zero.
TEST_F(FullScreenFit, ScalesByTheVisibleAreaOverTheSpriteSize) {
    world.get<platform::SpriteRenderer>("Picture").sprite = &fourByTwo;
    const FitCase cases[] = {
        {1, 1, {1.40625f, 5, 0}},    {2, 0, {0.703125f, 1, 0}},  {0, 2, {1, 2.5f, 0}},
        {0, 0, {1, 1, 1}},           {-1, 1, {-1.40625f, 5, 0}}, {1, -2, {1.40625f, -2.5f, 0}},
        {-2, 0, {-0.703125f, 1, 0}}, {0, -1, {1, -5, 0}},        {4, 5, {0.3515625f, 1, 0}},
    };
    for (const FitCase& c : cases) {
        // A leftover scale from before must not leak into the result.
        picture.transform().setLocalScale({7, 8, 9});
        std::string what = "fit " + std::to_string(c.fitToScreenWidth) + ", " + std::to_string(c.fitToScreenHeight);
        expectScale(fit(c.fitToScreenWidth, c.fitToScreenHeight), c.expected, what);
        expectScale(fit(c.fitToScreenWidth, c.fitToScreenHeight), c.expected, what + ", called twice");
    }
}

TEST_F(FullScreenFit, ReadsTheSpriteOfTheSceneAndTheOrthographicSizeWhateverTheProjection) {
    // particle.png is 64 x 64 pixels at 16 per unit: 4 x 4 units.
    expectScale(fit(1, 1), {1.40625f, 2.5f, 0}, "scene sprite");
    cam.orthographic = false;
    cam.orthographicSize = 2.5f;
    expectScale(fit(1, 1), {0.703125f, 1.25f, 0}, "perspective camera, orthographic size 2.5");
}

}  // namespace
