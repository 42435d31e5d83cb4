// Fades go on rising after a screen is revealed; a colour alpha past 1 must draw exactly as 1, so
// a revealed screen left open for minutes looks as it did just after its reveal.
#include <gtest/gtest.h>

#include <cmath>

#include "frame_probe.h"

using namespace sdl_testing;
using testing_support::TestWorld;
using testing_support::WorldOptions;

namespace {

// Mean of the three colour channels over the whole frame, 0..255.
double meanLuminance(const Frame& f) {
    double sum = 0;
    for (std::size_t i = 0; i < f.rgba.size(); i += 4) sum += f.rgba[i] + f.rgba[i + 1] + f.rgba[i + 2];
    const std::size_t pixels = f.rgba.size() / 4;
    return sum / (3.0 * double(pixels));
}

struct Revealed {
    const char* scene;
    const char* input;
    int early, late;
};

const Revealed kRevealed[] = {
    {"ball", "tap@600", 900, 6000},
    {"story", "tap@200,tap@700:Sphere", 1500, 6000},
};

}  // namespace

TEST(SdlOpaqueFades, ARevealedScreenLooksTheSameMinutesLater) {
    constexpr int kW = 270, kH = 480;
    platform::sdl::OffscreenTarget target(kW, kH);
    for (const Revealed& r : kRevealed) {
        SCOPED_TRACE(r.scene);
        WorldOptions o = worldOptions(r.scene, kW, kH);
        o.seed = 4;
        o.input = r.input;
        TestWorld w(o);
        w.runUntil(r.early);
        Frame early = draw(target, w);
        w.runUntil(r.late);
        Frame late = draw(target, w);
        // The sphere's glass and the stars move a little; a wash-out moves every pixel a lot.
        EXPECT_NEAR(meanLuminance(early), meanLuminance(late), 2.0);
        EXPECT_LT(late.changedPixels(early, {0, 0, float(kW), float(kH)}, 48), kW * kH / 50);
    }
}

TEST(SdlOpaqueFades, ATintAbove1DrawsAsFullyOpaqueOnEveryKindOfDraw) {
    constexpr int kW = 90, kH = 160;
    // Grey and white draws whose alpha goes past 1: each shows as it does at exactly 1, never
    // brighter, whether it is an interface image, a text, a world sprite or a mesh.
    const char* kScene = R"({"materials": [{"name": "Grey", "color": [0.5, 0.5, 0.5, 1]}], "objects": [
        {"name": "Cam", "position": [0, 0, -10], "components": [
          {"type": "Camera", "orthographic": true, "clear": "color", "background": [0, 0, 0, 1]}]},
        {"name": "Wall", "position": [-2, 0, 0], "scale": [3, 40, 1], "components": [{"type": "MeshRenderer", "material": "Grey"}]},
        {"name": "Card", "position": [2, 2, -1], "scale": [2, 2, 1], "components": [{"type": "SpriteRenderer", "sprite": {"file": "pictures/particle.png", "pixelsPerUnit": 32}, "sortingOrder": 1}]},
        {"name": "Canvas", "components": [{"type": "UIRect", "fill": true}], "children": [
          {"name": "Label", "components": [{"type": "UIRect", "anchor": [0.5, 0.5], "offset": [0, 500], "size": [900, 200]}, {"type": "UIText", "text": "Sooth", "fontSize": 40}]},
          {"name": "Patch", "components": [{"type": "UIRect", "anchor": [0.5, 0.5], "offset": [300, -600], "size": [300, 300]}, {"type": "UIImage", "color": [0.5, 0.5, 0.5, 1]}]}]}]})";
    testing_support::TempDir dir;
    TestWorld w(worldOptions(writeScene(dir, kScene), kW, kH));
    w.step();
    platform::sdl::OffscreenTarget target(kW, kH);
    Frame atOne = draw(target, w);

    auto past = [](platform::Color c, float alpha) { return platform::Color{c.r, c.g, c.b, alpha}; };
    auto& patch = w.get<platform::UIImage>("Patch").color;
    auto& label = w.get<platform::UIText>("Label").color;
    auto& card = w.get<platform::SpriteRenderer>("Card").color;
    auto& wall = w.scene().material("Grey")->color;
    patch = past(patch, 2.4f), label = past(label, 5), card = past(card, 3), wall = past(wall, 1.9f);
    Frame pastOne = draw(target, w);
    EXPECT_EQ(pastOne.changedPixels(atOne, {0, 0, float(kW), float(kH)}, 2), 0);
}
