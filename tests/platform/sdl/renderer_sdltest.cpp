// The renderer draws what the scene holds: premultiplied fades, cameras by depth and layer,
// sorting, glass, star layers, particles, texts tinted at draw time, the house ad.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "frame_probe.h"
#include "media/png_files.h"
#include "platform/effects.h"
#include "platform/house_ad.h"
#include "platform/render.h"
#include "platform/ui.h"

using namespace sdl_testing;
using platform::Color;
using platform::ScreenRect;
using testing_support::TempDir;
using testing_support::TestWorld;
using testing_support::WorldOptions;

namespace {

// Every world and the shared target have this one size, so positions worked out from kW and kH
// hold in every frame: kW / 2 is 135, kH / 4 is 120 and 3 * kH / 4 is 360.
constexpr int kW = 270, kH = 480;

// One target serves all tests of a suite, so its renderer's counters carry over from test to test,
// and a test must compare them with a value it read itself, not with zero. The folder, by
// contrast, is new for each test. SdlSteadyDrawing inherits the static set-up and tear-down, so
// that suite gets a target of its own.
class SdlRenderer : public ::testing::Test {
protected:
    static void SetUpTestSuite() { target_ = new platform::sdl::OffscreenTarget(kW, kH); }
    static void TearDownTestSuite() { delete target_; }

    // Overrides the scene and size in o; other options, such as adReadyAt, pass through. The world
    // comes back unstepped, so callers step it before they draw.
    std::unique_ptr<TestWorld> world(const std::string& sceneJson, WorldOptions o = {}) {
        o.scene = writeScene(dir_, sceneJson);
        o.width = kW, o.height = kH;
        return std::make_unique<TestWorld>(o);
    }
    // This member hides the free function of the same name, hence the qualified call.
    Frame draw(TestWorld& w) { return sdl_testing::draw(*target_, w); }

    static platform::sdl::OffscreenTarget* target_;
    TempDir dir_;
};
platform::sdl::OffscreenTarget* SdlRenderer::target_ = nullptr;

// Wanted channel values as drawn, 0..255, after any fade over the background.
struct Rgb {
    int r, g, b;
};

// Expects each channel within tolerance of the wanted value.
void expectPixel(const Frame& f, int x, int y, Rgb want, int tolerance = 2) {
    // Only the three colour bytes are compared; alpha is left out. The tolerance absorbs rounding,
    // as when a quarter of 255 comes to 63.75.
    const unsigned char* p = f.at(x, y);
    EXPECT_NEAR(p[0], want.r, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(p[1], want.g, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(p[2], want.b, tolerance) << "at " << x << "," << y;
}

const char* kBlackCamera = R"({"name": "Cam", "position": [0, 0, -10], "components": [
    {"type": "Camera", "fieldOfView": 60, "clear": "color", "background": [0, 0, 0, 1]}]})";

// Materials may be empty or a comma-separated list. Objects follow the camera directly, so a text
// that isn't empty must begin with a comma or the JSON breaks.
std::string sceneWith(const std::string& materials, const std::string& objects) {
    return std::string("{\"materials\": [") + materials + "], \"objects\": [" + kBlackCamera + objects + "]}";
}

}  // namespace

TEST_F(SdlRenderer, PicturesAndFadesShowExactlyTheirAlpha) {
    // A picture of pure red at half alpha, written straight (not premultiplied) as PNGs are.
    std::string png = dir_.file("half_red.png");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    // A fill stores the colour without blending, so all 16 pixels hold red 255 with alpha 128.
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 128));
    ASSERT_EQ(IMG_SavePNG(s, png.c_str()), 0);
    SDL_FreeSurface(s);

    // Each rectangle is centred on the pixel sampled below: anchor (0.5, 0.25) is pixel (135, 120)
    // and (0.5, 0.75) is (135, 360).
    auto w = world(sceneWith("", R"(, {"name": "Canvas", "components": [{"type": "UIRect", "fill": true}], "children": [
        {"name": "Picture", "components": [{"type": "UIRect", "anchor": [0.5, 0.25], "size": [1080, 960]}, {"type": "UIImage"}]},
        {"name": "Veil", "components": [{"type": "UIRect", "anchor": [0.5, 0.75], "size": [1080, 960]},
                                        {"type": "UIImage", "color": [1, 1, 1, 0.25]}]}]})"));
    // The image component keeps only a pointer to this sprite, so it must live until the last
    // draw.
    platform::Sprite halfRed(png, 4, 4, 100);
    auto& picture = w->get<platform::UIImage>("Picture");
    picture.sprite = &halfRed;
    w->step();
    Frame f = draw(*w);
    expectPixel(f, kW / 2, kH / 4, {128, 0, 0});       // over black: red times its alpha
    expectPixel(f, kW / 2, 3 * kH / 4, {64, 64, 64});  // white at a quarter
    picture.color = Color{1, 1, 1, 0.5f};
    Frame faded = draw(*w);
    // The picture's alpha and the tint's multiply: 255 * 128/255 * 0.5 = 64. A tint that left the
    // premultiplied colour unscaled would still show 128 here.
    expectPixel(faded, kW / 2, kH / 4, {64, 0, 0});
}

TEST_F(SdlRenderer, TextColourIsAppliedAtDrawTimeWithoutLayingOutAgain) {
    auto w = world(sceneWith("", R"(, {"name": "Canvas", "components": [{"type": "UIRect", "fill": true}], "children": [
        {"name": "Words", "components": [{"type": "UIRect", "size": [1000, 600]},
                                         {"type": "UIText", "text": "Hello there", "fontSize": 160}]}]})"));
    w->step();
    auto& text = w->get<platform::UIText>("Words");
    // Red alone is enough to measure, since the text is white or a fade of white over black.
    auto brightest = [](const Frame& f) {
        int m = 0;
        for (std::size_t i = 0; i < f.rgba.size(); i += 4) m = std::max(m, int(f.rgba[i]));
        return m;
    };
    // Laid out once in the frame that first shows it, though the frame measures it before it
    // draws it.
    const std::size_t before = target_->renderer().layoutCount();
    Frame white = draw(*w);
    std::size_t layouts = target_->renderer().layoutCount();
    EXPECT_EQ(layouts, before + 1);
    EXPECT_EQ(brightest(white), 255);

    text.color = Color{1, 1, 1, 0.5f};
    Frame half = draw(*w);
    // The inside of a stroke is fully covered, so its 255 becomes about 128 at half alpha.
    EXPECT_NEAR(brightest(half), 128, 2);
    text.color = Color{1, 1, 1, 0};
    Frame gone = draw(*w);
    EXPECT_EQ(brightest(gone), 0);
    // Neither the half fade nor the full one may add a layout, so the count is still that of the
    // first draw.
    EXPECT_EQ(target_->renderer().layoutCount(), layouts);

    text.color = Color{};
    text.text = "Goodbye";
    Frame changed = draw(*w);
    EXPECT_EQ(target_->renderer().layoutCount(), layouts + 1);
    // The new words replace the old entry; a cache that kept "Hello there" as well would hold two.
    EXPECT_EQ(target_->renderer().textCount(), 1u);
    EXPECT_GT(changed.changedPixels(white, {0, 0, kW, kH}), 100);
}

// The quads come in pairs that share a screen point, seen from z = -10. Near is 3 up at distance 9
// and Far 4 up at distance 12, both a slope of 1/3; Ahead and Behind both have -2/9. Only the
// drawing order therefore decides which colour shows at that point. Moving one of a pair in depth
// means scaling its height to match.
TEST_F(SdlRenderer, CamerasDrawByDepthTheirOwnLayersSortedByOrderThenFartherFirst) {
    const char* materials =
        R"({"name": "Red", "color": [1, 0, 0, 1]}, {"name": "Yellow", "color": [1, 1, 0, 1]},
        {"name": "Cyan", "color": [0, 1, 1, 1]}, {"name": "Magenta", "color": [1, 0, 1, 1]},
        {"name": "White", "color": [1, 1, 1, 1]}, {"name": "Green", "color": [0, 1, 0, 1]})";
    // The scene camera comes first in the file but draws second: depth decides.
    std::string scene = std::string("{\"materials\": [") + materials + R"(], "objects": [
        {"name": "Front", "position": [0, 0, -10], "components": [
            {"type": "Camera", "fieldOfView": 60, "depth": 0, "clear": "depth", "layers": [0]}]},
        {"name": "Back", "position": [0, 0, -10], "layer": 1, "components": [
            {"type": "Camera", "orthographic": true, "orthographicSize": 5, "depth": -1, "clear": "color",
             "background": [0, 0, 1, 1], "layers": [1]}]},
        {"name": "Backdrop", "layer": 1, "scale": [2, 2, 1], "components": [{"type": "MeshRenderer", "material": "Red"}]},
        {"name": "Unseen", "layer": 2, "scale": [20, 20, 1], "components": [{"type": "MeshRenderer", "material": "Yellow"}]},
        {"name": "Near", "position": [0, 3, -1], "components": [{"type": "MeshRenderer", "material": "Cyan"}]},
        {"name": "Far", "position": [0, 4, 2], "components": [{"type": "MeshRenderer", "material": "Magenta", "sortingOrder": 5}]},
        {"name": "Ahead", "position": [0, -2, -1], "components": [{"type": "MeshRenderer", "material": "Green"}]},
        {"name": "Behind", "position": [0, -2.6667, 2], "scale": [2, 2, 1], "components": [{"type": "MeshRenderer", "material": "White"}]}
    ]})";
    auto w = world(scene);
    w->step();
    Frame f = draw(*w);
    auto& cam = w->get<platform::Camera>("Front");
    // Projects through the front camera, so the sampled points follow the perspective. The
    // background camera is orthographic and would put the same objects elsewhere.
    auto at = [&](const char* name) {
        platform::Vector3 p = cam.worldToScreen(w->object(name).transform().position(), kW, kH);
        return std::pair<int, int>{int(p.x), int(p.y)};
    };
    expectPixel(f, 5, 5, {0, 0, 255});            // the background camera's clear
    // The red quad is 2 units wide at 48 pixels per unit (480 over twice the size of 5), so it
    // covers 96 pixels around the centre and leaves the corner blue.
    expectPixel(f, kW / 2, kH / 2, {255, 0, 0});  // its layer, kept by the scene camera's depth-only clear
    auto [fx, fy] = at("Far");
    expectPixel(f, fx, fy, {255, 0, 255});  // a higher sorting order wins although farther
    auto [nx, ny] = at("Near");
    // Near reaches about 23 pixels from the shared centre and the farther quad only about 17, so
    // 20 pixels up lies on Near alone.
    expectPixel(f, nx, ny - 20, {0, 255, 255});  // the nearer quad shows around it
    auto [ax, ay] = at("Ahead");
    // Behind is twice as large and about 35 pixels in half-width, so if it were drawn last it
    // would cover the green quad entirely.
    expectPixel(f, ax, ay, {0, 255, 0});  // same order: the farther one draws first, under
    int yellow = 0;
    for (std::size_t i = 0; i < f.rgba.size(); i += 4)
        if (f.rgba[i] > 200 && f.rgba[i + 1] > 200 && f.rgba[i + 2] < 60) ++yellow;
    EXPECT_EQ(yellow, 0);  // no camera draws layer 2
}

TEST_F(SdlRenderer, GlassSphereIsShadedWithATurningGlowAndASmoothEdge) {
    auto w = world(sceneWith(R"({"name": "Glass", "shader": "glass", "color": [0.5, 0.4, 1, 1]})",
                             R"(, {"name": "Ball", "scale": [3, 3, 3], "components": [
                                  {"type": "MeshRenderer", "mesh": "sphere", "material": "Glass"}]})"));
    w->step();
    Frame first = draw(*w);
    w->runUntil(300);
    Frame later = draw(*w);
    auto circle = w->scene().projectedCircle(w->object("Ball"));
    ASSERT_TRUE(circle);
    float r = circle->z;
    // The box's half side is 0.6 of the radius, so its corners lie 0.85 of a radius from the
    // centre. It stays within the disc, and only glass pixels are counted.
    ScreenRect inside{circle->x - r * 0.6f, circle->y - r * 0.6f, r * 1.2f, r * 1.2f};
    EXPECT_GT(later.changedPixels(first, inside), 200);        // the glow turns
    EXPECT_EQ(later.changedPixels(first, {0, 0, 20, 20}), 0);  // outside stays black
    expectPixel(first, 5, 5, {0, 0, 0});
    const unsigned char* centre = first.at(int(circle->x), int(circle->y));
    EXPECT_GT(centre[2], centre[1]);  // tinted: more blue than green, as the colour says
    // The silhouette fades over its last pixel instead of stepping from lit glass to black.
    int cy = int(circle->y);
    auto lum = [&](int x) {
        const unsigned char* p = first.at(x, cy);
        return p[0] + p[1] + p[2];
    };
    // Walks right from the centre to the last pixel before a black one, which is the outermost lit
    // pixel of that row.
    int last = int(circle->x);
    while (last + 1 < kW && lum(last + 1) > 0) ++last;
    // Makes sure the walk ended at the rim and not at a dark spot inside, which would make the
    // next comparison meaningless.
    EXPECT_GT(last, int(circle->x + r * 0.9f));
    // Compares the rim with the pixel two further in: if that one sums to 300, the last must be
    // below 225. A hard edge would leave the two nearly equal.
    EXPECT_LT(lum(last), lum(last - 2) * 3 / 4);
}

TEST_F(SdlRenderer, StarLayersAddLightOverTheBackgroundEachWithItsOwnOffset) {
    auto w = world(std::string(R"({"materials": [{"name": "Sky", "shader": "starfield", "textures": {
            "_Background": {"texture": "pictures/stars_background.png"},
            "_SmallStars": {"texture": "pictures/stars_small.png", "tiling": [2, 2]},
            "_MediumStars": {"texture": "pictures/stars_medium.png", "offset": [0.25, 0]},
            "_BigStars": {"texture": "pictures/stars_big.png", "offset": [0, 0.5]}}}],
        "objects": [{"name": "Cam", "position": [0, 0, -10], "components": [
            {"type": "Camera", "orthographic": true, "orthographicSize": 5, "clear": "color"}]},
            {"name": "Sky", "scale": [6, 10, 1], "components": [{"type": "MeshRenderer", "material": "Sky"}]}]})"));
    w->step();
    platform::Material& sky = *w->scene().material("Sky");
    Frame all = draw(*w);
    // A copy of the whole map, so that each change below can be undone and each layer is tested
    // alone against the same first frame.
    std::map<std::string, platform::TextureSlot> saved = sky.textures;
    for (const char* layer : {"_SmallStars", "_MediumStars", "_BigStars"}) sky.textures[layer].texture = nullptr;
    Frame background = draw(*w);
    int brighter = 0;
    for (std::size_t i = 0; i < all.rgba.size(); ++i) {
        // One step of rounding is allowed: a background byte of 100 may come out as 99 but not 98.
        // The loop goes byte by byte, so i / 4 gives the pixel.
        ASSERT_GE(int(all.rgba[i]) + 1, int(background.rgba[i])) << "a star layer darkened pixel " << i / 4;
        if (all.rgba[i] > background.rgba[i] + 24) ++brighter;
    }
    EXPECT_GT(brighter, 200);
    sky.textures = saved;
    for (const char* layer : {"_Background", "_SmallStars", "_MediumStars", "_BigStars"}) {
        // The offset differs from the one each layer starts with, so a layer whose own offset is
        // ignored leaves the frame unchanged and fails.
        sky.setTextureOffset(layer, {0.37f, 0.11f});
        Frame moved = draw(*w);
        EXPECT_GT(moved.changedPixels(all, {0, 0, kW, kH}, 3), 50) << layer;
        sky.textures = saved;
    }
}

TEST_F(SdlRenderer, ParticlesDrawAsBlendedBillboardsInTheirColours) {
    auto w = world(sceneWith("", R"(, {"name": "Sparks", "components": [{"type": "ParticleSystem", "loop": true,
        "playOnStart": true, "rate": 200, "lifetime": 1, "speed": 1, "size": 0.6, "radius": 1,
        "texture": "pictures/particle.png", "startColor": [1, 0, 0, 1], "endColor": [1, 0, 0, 0]}]})"));
    w->runUntil(40);
    // Without live particles the check for other colours would pass on an empty black frame.
    ASSERT_FALSE(w->get<platform::ParticleSystem>("Sparks").particles().empty());
    Frame f = draw(*w);
    int red = 0, other = 0;
    for (std::size_t i = 0; i < f.rgba.size(); i += 4) {
        if (f.rgba[i] > 60) ++red;
        if (f.rgba[i + 1] > 4 || f.rgba[i + 2] > 4) ++other;
    }
    EXPECT_GT(red, 100);
    EXPECT_EQ(other, 0);  // premultiplied red fading to clear never turns any other colour
}

TEST_F(SdlRenderer, HouseAdCoversTheScreenWithItsCloseButton) {
    WorldOptions o;
    o.adReadyAt = 0;
    auto w = world(
        sceneWith(
            R"({"name": "Green", "color": [0, 1, 0, 1]})",
            R"(, {"name": "Wall", "scale": [40, 40, 1], "components": [{"type": "MeshRenderer", "material": "Green"}]})"),
        o);
    // The order matters: load, step the world until the ad is ready, take the plain scene's frame,
    // and only then show the ad.
    platform::InterstitialAd* ad = w->engine().ads().createInterstitial("unit");
    ad->loadAd(platform::AdRequest::Builder().build());
    w->runUntil(2);
    ASSERT_TRUE(ad->isLoaded());
    Frame scene = draw(*w);
    ad->show();
    ASSERT_TRUE(w->engine().ads().modalShown());
    Frame shown = draw(*w);
    EXPECT_GT(shown.changedPixels(scene, {0, 0, kW, kH}), kW * kH * 9 / 10);
    int green = 0;
    for (std::size_t i = 0; i < shown.rgba.size(); i += 4)
        if (shown.rgba[i + 1] > 250 && shown.rgba[i] < 5 && shown.rgba[i + 2] < 5) ++green;
    // The wall fills the scene with pure green, so one such pixel left would mean the ad doesn't
    // cover it.
    EXPECT_EQ(green, 0);

    // The close button sits where a tap closes the ad: that square differs from the ad's page
    // beside it.
    ScreenRect button = platform::houseAdCloseButton(kW, kH);
    // The reference colour comes from 8 pixels left of the button, at its middle height.
    const unsigned char* page = shown.at(int(button.x) - 8, int(button.centerY()));
    int differs = 0, total = 0;
    // The 2-pixel inset keeps the button's edges out of the count.
    for (int y = int(button.y) + 2; y < int(button.y + button.h) - 2; ++y)
        for (int x = int(button.x) + 2; x < int(button.x + button.w) - 2; ++x, ++total) {
            const unsigned char* p = shown.at(x, y);
            if (std::abs(p[0] - page[0]) + std::abs(p[1] - page[1]) + std::abs(p[2] - page[2]) > 60) ++differs;
        }
    EXPECT_GT(differs, total / 8);
}

// The caches hold after the first 60 frames (past the first particles, whose picture loads when
// they first show) what every later frame needs. The 2,000 frames after them are drawn in four
// stretches side by side: each draws the first 60 frames, steps on without drawing to 60 frames
// before its stretch, and draws from there through its stretch, the caches as they were at frame
// 60 all along.
class SdlSteadyDrawing : public SdlRenderer, public ::testing::WithParamInterface<int> {};

// The four parameters start their stretches at frames 60, 560, 1060 and 1560, and the last ends at
// 2060.
constexpr int kSettled = 60, kStretch = 500;

TEST_P(SdlSteadyDrawing, KeepsTheTextureCachesSteady) {
    auto w = std::make_unique<TestWorld>(worldOptions(showcaseScene(), kW, kH));
    // Draws after every step, so the renderer sees each frame in turn; the plain stepping further
    // down advances the world alone.
    auto drawUntil = [&](int frame) {
        while (w->frame() < frame) {
            w->step();
            target_->draw(w->engine());
        }
    };
    drawUntil(kSettled);
    const platform::gl::Renderer& r = target_->renderer();
    // Copies taken now, while r goes on reading the live renderer.
    const std::size_t pictures = r.pictureCount(), texts = r.textCount(), layouts = r.layoutCount();
    // Guards against a scene that shows too little, for which steady counts would prove nothing.
    EXPECT_GT(pictures, 5u);
    EXPECT_GT(texts, 5u);
    const int from = kSettled + GetParam() * kStretch;
    while (w->frame() < from - kSettled) w->step();
    // For parameter 2, stepping stops at frame 1000 and drawing runs from there to 1560. For
    // parameter 0 nothing is skipped.
    drawUntil(from + kStretch);
    EXPECT_EQ(r.pictureCount(), pictures);
    EXPECT_EQ(r.textCount(), texts);
    // The layout count only grows, so it also catches a text laid out again in place of another,
    // which leaves the number of texts the same.
    EXPECT_EQ(r.layoutCount(), layouts);
}

INSTANTIATE_TEST_SUITE_P(Stretches, SdlSteadyDrawing, ::testing::Range(0, 4),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // Must match the start computed in the test, so that the name tells
                             // the frames drawn: parameter 0 gives Frames60To560.
                             const int from = kSettled + info.param * kStretch;
                             return "Frames" + std::to_string(from) + "To" + std::to_string(from + kStretch);
                         });
