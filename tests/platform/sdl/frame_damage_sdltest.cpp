// What a frame draws again: the boxes of the parts that changed, by what the target holds, and
// the window's back buffer as its first frames find it.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include <vector>

#include "gl/frame_damage.h"
#include "sdl/back_buffer_probe.h"
#include "sdl/gl_window.h"

using platform::gl::DamagePart;
using platform::gl::FrameDamage;
using platform::gl::PixelBox;

namespace {

constexpr int kW = 200, kH = 400;
constexpr PixelBox kStage{0, 0, kW, kH};
const PixelBox kSmall{10, 10, 20, 20}, kMoved{30, 10, 40, 20}, kFar{150, 350, 160, 360};

struct Frame {
    std::uint64_t wide = 1;
    std::vector<DamagePart> parts;
};

std::vector<PixelBox> drawnAfter(FrameDamage& damage, std::vector<Frame> frames, int keptAge) {
    std::vector<PixelBox> boxes;
    for (Frame& f : frames) boxes = damage.next(f.wide, f.parts, kW, kH, keptAge);
    return boxes;
}

long long area(const std::vector<PixelBox>& boxes) {
    long long a = 0;
    for (const PixelBox& b : boxes) a += b.area();
    return a;
}

}  // namespace

TEST(FrameDamage, DrawsAgainWhatChangedSinceTheFrameTheTargetHolds) {
    const Frame still{1, {{7, kSmall}, {8, kFar}}};
    const Frame moved{1, {{7, kMoved}, {8, kFar}}};
    const Frame nudged{1, {{7, {12, 10, 22, 20}}, {8, kFar}}};
    const Frame recoloured{1, {{9, kSmall}, {8, kFar}}};
    const Frame shorter{1, {{7, kSmall}}};
    const Frame otherCamera{2, {{7, kSmall}, {8, kFar}}};
    const Frame bigger{1, {{7, {0, 0, 190, 300}}, {8, kFar}}};
    struct Case {
        const char* name;
        std::vector<Frame> frames;
        int keptAge;
        std::vector<PixelBox> drawn;
    };
    const std::vector<Case> cases = {
        {"the first frame", {still}, 1, {kStage}},
        {"nothing known of the target", {still, still}, 0, {kStage}},
        {"nothing changed", {still, still}, 1, {}},
        {"a part moved: where it was and where it is", {still, moved}, 1, {kMoved, kSmall}},
        {"a part moved by a little: one box over both", {still, nudged}, 1, {{10, 10, 22, 20}}},
        {"a part drawn otherwise in its place", {still, recoloured}, 1, {kSmall}},
        {"a part gone", {still, shorter}, 1, {kFar}},
        {"what every part depends on", {still, otherCamera}, 1, {kStage}},
        {"most of the stage", {still, bigger}, 1, {kStage}},
        {"two buffers: the frame before's change too", {still, moved, moved}, 2, {kMoved, kSmall}},
        {"two buffers, two frames unchanged", {still, moved, moved, moved}, 2, {}},
        {"older than the frames known", {still, still}, 3, {kStage}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameDamage damage;
        EXPECT_EQ(drawnAfter(damage, c.frames, c.keptAge), c.drawn);
    }
}

TEST(FrameDamage, ManyScatteredChangesBecomeAFewBoxesHoldingThemAll) {
    FrameDamage damage;
    Frame before, after;
    // Six small parts in a column, each of which moves one pixel down.
    for (int i = 0; i < 6; ++i) {
        PixelBox b{10, 60 * i, 20, 60 * i + 10};
        before.parts.push_back({std::uint64_t(i), b});
        after.parts.push_back({std::uint64_t(i), {b.x0, b.y0 + 1, b.x1, b.y1 + 1}});
    }
    std::vector<DamagePart> parts = after.parts;
    std::vector<PixelBox> boxes = drawnAfter(damage, {before, after}, 1);
    EXPECT_LE(boxes.size(), FrameDamage::kMostBoxes);
    for (const DamagePart& p : parts) {
        bool held = false;
        for (const PixelBox& b : boxes)
            held = held || (b.x0 <= p.box.x0 && b.y0 <= p.box.y0 - 1 && b.x1 >= p.box.x1 && b.y1 >= p.box.y1);
        EXPECT_TRUE(held) << "the part at " << p.box.y0;
    }
    EXPECT_LT(area(boxes), kStage.area() / 4);
    EXPECT_GT(damage.drawnShare(), 0);
    EXPECT_LT(damage.drawnShare(), 1);
}

TEST(BackBufferProbe, FindsWhatTheWindowKeepsAndFindsItAgainForNewBuffers) {
    platform::sdl::GlWindow window({"probe", 64, 48, SDL_WINDOW_HIDDEN});
    platform::sdl::BackBufferProbe probe;
    // Frames drawn whole, in a colour of their own, while the probe looks; its marker in the
    // corner pixel is at most one level off the frame's colour there, so that nobody sees it.
    auto frame = [&](float grey) {
        probe.beforeDraw(64, 48);
        glClearColor(grey, grey, grey, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        probe.beforeSwap();
        unsigned char corner[4] = {};
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, corner);
        const int level = int(std::lround(grey * 255));
        for (int c = 0; c < 3; ++c) EXPECT_LE(std::abs(corner[c] - level), 1) << "grey " << grey << ", channel " << c;
        SDL_GL_SwapWindow(window.window());
    };
    frame(0.1f), frame(0.2f), frame(0.4f);
    EXPECT_EQ(probe.framesKept(), 0);
    frame(0.6f);
    int kept = probe.framesKept();
    // SDL's offscreen driver keeps its buffer, as Xvfb's do: the shortcut is taken where the tests run.
    ASSERT_TRUE(kept == 1 || kept == 2);
    EXPECT_FALSE(probe.takeFinding().empty());
    EXPECT_TRUE(probe.takeFinding().empty());
    // What it found holds for the rest of the buffer: after two more frames, the back buffer
    // holds the frame drawn `kept` frames ago.
    frame(0.8f), frame(1.0f);
    unsigned char px[4] = {};
    glReadPixels(32, 24, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    EXPECT_EQ(px[0], kept == 1 ? 255 : 204);
    probe.beforeDraw(32, 32);
    EXPECT_EQ(probe.framesKept(), 0);
}
