// What the renderer leaves out must not show: a picture that hides the screen hides exactly what
// is under it and no more, and a faded-out picture is ready the frame it shows again.
#include <gtest/gtest.h>
#include <png.h>

#include <vector>

#include "frame_probe.h"
#include "platform/render.h"
#include "platform/ui.h"

using namespace sdl_testing;
using platform::Color;
using testing_support::TempDir;
using testing_support::TestWorld;

namespace {

constexpr int kW = 90, kH = 160;

// A camera on a green wall, a world sprite before it, and a full-screen interface picture.
const char* kScene = R"({"materials": [{"name": "Green", "color": [0, 1, 0, 1]}], "objects": [
    {"name": "Cam", "position": [0, 0, -10], "components": [
      {"type": "Camera", "orthographic": true, "clear": "color", "background": [0, 0, 0, 1]}]},
    {"name": "Wall", "scale": [40, 40, 1], "components": [{"type": "MeshRenderer", "material": "Green"}]},
    {"name": "Card", "position": [0, 0, -1], "scale": [2, 2, 1], "components": [{"type": "SpriteRenderer", "sprite": {"file": "pictures/particle.png", "pixelsPerUnit": 32}, "sortingOrder": 1}]},
    {"name": "Canvas", "components": [{"type": "UIRect", "fill": true}], "children": [
      {"name": "Cover", "components": [{"type": "UIRect", "fill": true}, {"type": "UIImage"}]}]}]})";

// A flat 4x4 picture of one straight (not premultiplied) colour, as PNGs hold it.
std::string flatPicture(const TempDir& dir, const std::string& name, unsigned char r, unsigned char g, unsigned char b,
                        unsigned char a) {
    std::vector<unsigned char> rgba;
    for (int i = 0; i < 16; ++i) rgba.insert(rgba.end(), {r, g, b, a});
    std::string file = dir.file(name + ".png");
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = image.height = 4;
    image.format = PNG_FORMAT_RGBA;
    EXPECT_NE(png_image_write_to_file(&image, file.c_str(), 0, rgba.data(), 0, nullptr), 0);
    png_image_free(&image);
    return file;
}

class SdlPictureDraws : public ::testing::Test {
protected:
    static void SetUpTestSuite() { target_ = new platform::sdl::OffscreenTarget(kW, kH); }
    static void TearDownTestSuite() { delete target_; }
    void SetUp() override {
        world_ = std::make_unique<TestWorld>(worldOptions(writeScene(dir_, kScene), kW, kH));
        world_->step();
    }
    platform::UIImage& cover() { return world_->get<platform::UIImage>("Cover"); }
    platform::SpriteRenderer& card() { return world_->get<platform::SpriteRenderer>("Card"); }
    Frame draw() { return sdl_testing::draw(*target_, *world_); }

    static platform::sdl::OffscreenTarget* target_;
    TempDir dir_;
    std::unique_ptr<TestWorld> world_;
};
platform::sdl::OffscreenTarget* SdlPictureDraws::target_ = nullptr;

void expectPixel(const Frame& f, int x, int y, int r, int g, int b) {
    const unsigned char* p = f.at(x, y);
    EXPECT_NEAR(p[0], r, 2) << "at " << x << "," << y;
    EXPECT_NEAR(p[1], g, 2) << "at " << x << "," << y;
    EXPECT_NEAR(p[2], b, 2) << "at " << x << "," << y;
}

}  // namespace

TEST_F(SdlPictureDraws, AScreenHidingPictureHidesOnlyWhenOpaqueAndWhole) {
    platform::Sprite blue(flatPicture(dir_, "blue", 0, 0, 255, 255), 4, 4, 100);
    platform::Sprite halfBlue(flatPicture(dir_, "half_blue", 0, 0, 255, 128), 4, 4, 100);
    card().color = Color{1, 1, 1, 0};  // the green wall alone under the picture
    struct Case {
        const char* what;
        platform::Sprite* picture;
        float alpha;
        bool preserveAspect;  // a square fitted into the portrait screen leaves bands uncovered
        int centre[3], top[3];
    };
    const Case cases[] = {
        {"opaque over all", &blue, 1, false, {0, 0, 255}, {0, 0, 255}},
        {"brighter than opaque", &blue, 1.5f, false, {0, 0, 255}, {0, 0, 255}},
        {"faded", &blue, 0.5f, false, {0, 128, 128}, {0, 128, 128}},
        {"half transparent picture", &halfBlue, 1, false, {0, 127, 128}, {0, 127, 128}},
        {"fitted, with bands", &blue, 1, true, {0, 0, 255}, {0, 255, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cover().sprite = c.picture;
        // Drawn once so that the picture is on the GPU (a picture loading hides nothing).
        draw();
        cover().color = Color{1, 1, 1, c.alpha};
        cover().preserveAspect = c.preserveAspect;
        Frame f = draw();
        expectPixel(f, kW / 2, kH / 2, c.centre[0], c.centre[1], c.centre[2]);
        expectPixel(f, kW / 2, 2, c.top[0], c.top[1], c.top[2]);
    }
}

TEST_F(SdlPictureDraws, AFadedOutPictureShowsInTheFirstFrameItIsVisible) {
    platform::Sprite red(flatPicture(dir_, "red", 255, 0, 0, 255), 4, 4, 100);
    platform::Sprite blue(flatPicture(dir_, "blue", 0, 0, 255, 255), 4, 4, 100);
    card().sprite = &red;
    card().color = Color{1, 1, 1, 0};
    cover().sprite = &blue;
    cover().color = Color{1, 1, 1, 0};
    Frame hidden = draw();
    expectPixel(hidden, kW / 2, kH / 2, 0, 255, 0);

    card().color = Color{};
    expectPixel(draw(), kW / 2, kH / 2, 255, 0, 0);
    cover().color = Color{};
    expectPixel(draw(), kW / 2, kH / 2, 0, 0, 255);
}
