// The portrait stage in windows of other shapes: the stage's rectangle shows exactly what a
// portrait screen of its size shows, and the window around it holds a dim backdrop of the scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "frame_probe.h"
#include "platform/stage.h"

using namespace sdl_testing;
using testing_support::TestWorld;
using testing_support::WorldOptions;

namespace {

struct Window {
    int width, height;
};

// The stage's rectangle cut out of a frame of the whole window.
Frame cut(const Frame& f, const platform::Stage& s) {
    Frame out{s.width, s.height, {}};
    out.rgba.reserve(std::size_t(s.width) * std::size_t(s.height) * 4);
    for (int y = s.y; y < s.y + s.height; ++y)
        out.rgba.insert(out.rgba.end(), f.at(s.x, y), f.at(s.x, y) + std::size_t(s.width) * 4);
    return out;
}

double meanOf(const Frame& f, int x0, int y0, int x1, int y1) {
    double sum = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) sum += f.at(x, y)[0] + f.at(x, y)[1] + f.at(x, y)[2];
    return sum / (3.0 * (x1 - x0) * (y1 - y0));
}

// The largest change of the backdrop's slope along its rows between x0 and x1 (brightness levels
// a pixel, each slope over kSpan pixels, rows averaged in bands): a smooth glow bends gently,
// a magnified texture read bilinearly kinks at every texel centre.
double largestKink(const Frame& f, int x0, int x1) {
    constexpr int kSpan = 24, kBand = 32;
    double worst = 0;
    for (int y0 = 0; y0 + kBand <= f.height; y0 += kBand) {
        std::vector<double> row(std::size_t(x1 - x0));
        for (int x = x0; x < x1; ++x) row[std::size_t(x - x0)] = meanOf(f, x, y0, x + 1, y0 + kBand);
        for (std::size_t x = kSpan; x + kSpan < row.size(); ++x) {
            double before = (row[x] - row[x - kSpan]) / kSpan, after = (row[x + kSpan] - row[x]) / kSpan;
            worst = std::max(worst, std::abs(after - before));
        }
    }
    return worst;
}

Frame revealed(const char* scene, const char* input, int frame, int w, int h, platform::sdl::OffscreenTarget& target) {
    WorldOptions o = worldOptions(scene, w, h);
    o.input = input;
    TestWorld world(o);
    world.runUntil(frame);
    EXPECT_EQ(world.engine().screenWidth(), platform::fitStage(w, h).width);
    EXPECT_EQ(world.engine().screenHeight(), platform::fitStage(w, h).height);
    return draw(target, world);
}

}  // namespace

TEST(SdlStage, AWindowOfAnyShapeShowsThePortraitPictureCentredOnADimBackdrop) {
    struct Moment {
        const char* scene;
        const char* input;
        int frame;
    } moments[] = {
        {"ball", "", 500},                          // the sphere and the pulsing prompt
        {"ball", "tap@600", 660},                   // revealed: texts and the exit button
        {"story", "tap@200", 500},                  // the sphere on its stand, the prompt
        {"story", "tap@200,tap@700:Sphere", 1500},  // revealed over the sphere, the exit button
    };
    for (Window win : {Window{1280, 720}, Window{1920, 1080}, Window{1000, 1000}}) {
        platform::Stage s = platform::fitStage(win.width, win.height);
        SCOPED_TRACE(std::to_string(win.width) + "x" + std::to_string(win.height));
        EXPECT_NEAR(double(s.width) / s.height, 9.0 / 16, 0.003);
        EXPECT_EQ(s.y, 0);
        EXPECT_NEAR(s.x, (win.width - s.width) / 2.0, 1);
        platform::sdl::OffscreenTarget wide(win.width, win.height), portrait(s.width, s.height);
        for (const Moment& m : moments) {
            SCOPED_TRACE(std::string(m.scene) + " at " + std::to_string(m.frame));
            // Taps in a script are window pixels: the centre of the window is the stage's, and a
            // named object is found where the stage shows it.
            Frame inWindow = revealed(m.scene, m.input, m.frame, win.width, win.height, wide);
            Frame alone = revealed(m.scene, m.input, m.frame, s.width, s.height, portrait);
            Frame stage = cut(inWindow, s);
            platform::ScreenRect all{0, 0, float(s.width), float(s.height)};
            // At another origin the sphere's silhouette may round a pixel the other way: the edge
            // of one circle at most, against a whole picture moved, stretched or missing.
            EXPECT_LT(stage.changedPixels(alone, all, 8), s.width * s.height / 200);
            // The bars continue the scene, dimmed: neither black nor as bright as the stage.
            double bars = meanOf(inWindow, 0, 0, s.x, win.height);
            double shown = meanOf(alone, 0, 0, s.width, s.height);
            EXPECT_GT(bars, 2.0);
            EXPECT_LT(bars, shown * 0.6);
            // A smooth glow bends by under 0.03 a pixel; the small level magnified bilinearly
            // kinks by 0.04 to 0.15 at its texel centres, which shows as soft vertical bands.
            EXPECT_LT(largestKink(inWindow, 0, s.x), 0.035);
            EXPECT_LT(largestKink(inWindow, s.x + s.width, win.width), 0.035);
        }
    }
}

TEST(SdlStage, ATallWindowPutsItsBarsAboveAndBelow) {
    constexpr int kW = 300, kH = 900;
    platform::Stage s = platform::fitStage(kW, kH);
    EXPECT_EQ(s.width, kW);
    EXPECT_EQ(s.x, 0);
    EXPECT_GT(s.y, 0);
    platform::sdl::OffscreenTarget tall(kW, kH), portrait(s.width, s.height);
    Frame inWindow = revealed("story", "tap@200", 400, kW, kH, tall);
    Frame alone = revealed("story", "tap@200", 400, s.width, s.height, portrait);
    EXPECT_LT(cut(inWindow, s).changedPixels(alone, {0, 0, float(s.width), float(s.height)}, 8),
              s.width * s.height / 200);
}
