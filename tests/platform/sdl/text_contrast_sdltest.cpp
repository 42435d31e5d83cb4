// Every text of both screens, at full alpha, stands out from the pixels right round its glyphs
// by at least the 4.5:1 contrast that body text needs, on every sphere colour of the Story screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <vector>

#include "frame_probe.h"
#include "platform/render.h"
#include "platform/render_extract.h"

using namespace sdl_testing;
using testing_support::TempDir;
using testing_support::TestWorld;
using testing_support::WorldOptions;

namespace {

constexpr double kLeast = 4.5;
constexpr int kRing = 3;  // pixels round the glyphs that the eye reads them against

double linear(double srgb) { return srgb <= 0.04045 ? srgb / 12.92 : std::pow((srgb + 0.055) / 1.055, 2.4); }
double luminance(double r, double g, double b) { return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b); }
double luminance(const unsigned char* p) { return luminance(p[0] / 255.0, p[1] / 255.0, p[2] / 255.0); }

// The contrast of a text's fill with the brightest tenth of the ring round its glyphs. The glyphs
// are the pixels the text made brighter (the halo only darkens), grown by one pixel to take in
// their anti-aliased edge; the ring's pixels come from the frame with the text, halo and all.
double contrast(const Frame& with, const Frame& without, const platform::Color& fill) {
    const int w = with.width, h = with.height;
    std::vector<char> glyph(std::size_t(w) * std::size_t(h), 0), near(glyph.size(), 0);
    auto index = [w](int x, int y) { return std::size_t(y) * std::size_t(w) + std::size_t(x); };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char *a = with.at(x, y), *b = without.at(x, y);
            int change = 0;
            for (int c = 0; c < 3; ++c) change = std::max(change, std::abs(int(a[c]) - int(b[c])));
            if (change > 24 && luminance(a) > luminance(b))
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (x + dx >= 0 && x + dx < w && y + dy >= 0 && y + dy < h) glyph[index(x + dx, y + dy)] = 1;
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!glyph[index(x, y)]) continue;
            for (int dy = -kRing; dy <= kRing; ++dy)
                for (int dx = -kRing; dx <= kRing; ++dx)
                    if (dx * dx + dy * dy <= kRing * kRing && x + dx >= 0 && x + dx < w && y + dy >= 0 && y + dy < h)
                        near[index(x + dx, y + dy)] = 1;
        }
    std::vector<double> ring;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (near[index(x, y)] && !glyph[index(x, y)]) ring.push_back(luminance(with.at(x, y)));
    if (ring.empty()) return 0;
    std::sort(ring.begin(), ring.end(), std::greater<>());
    std::size_t tenth = std::max<std::size_t>(1, ring.size() / 10);
    double background = 0;
    for (std::size_t i = 0; i < tenth; ++i) background += ring[i];
    background /= double(tenth);
    return (luminance(fill.r, fill.g, fill.b) + 0.05) / (background + 0.05);
}

struct Row {
    std::string where, text, screen;
    double ratio = 0;
};

class SdlTextContrast : public ::testing::Test {
protected:
    // Measures the named text in the world's current frame, at full alpha (a pulsing prompt at
    // the top of its pulse), drawn once with it and once without.
    void measure(platform::sdl::OffscreenTarget& target, TestWorld& w, const std::string& where,
                 const std::string& name) {
        platform::GameObject& object = w.object(name);
        auto& text = w.get<platform::UIText>(name);
        ASSERT_TRUE(object.activeInHierarchy()) << where << " " << name;
        ASSERT_FALSE(text.text.empty()) << where << " " << name;
        text.color.a = 1;
        Frame with = draw(target, w);
        target.renderer().leaveOut(platform::elementKey(object));
        Frame without = draw(target, w);
        target.renderer().leaveOut(0);
        rows_.push_back({where, name, std::to_string(target.width()) + "x" + std::to_string(target.height()),
                         contrast(with, without, text.color)});
    }

    static void TearDownTestSuite() {
        std::printf("%-37s %-14s %9s %7s\n", "screen and phase", "text", "screen", "ratio");
        for (const Row& r : rows_)
            std::printf("%-37s %-14s %9s %6.2f:1\n", r.where.c_str(), r.text.c_str(), r.screen.c_str(), r.ratio);
        for (const Row& r : rows_) EXPECT_GE(r.ratio, kLeast) << r.where << " " << r.text << " at " << r.screen;
        rows_.clear();
    }

    static std::vector<Row> rows_;
};

std::vector<Row> SdlTextContrast::rows_;

// Both portrait screens, and full screen on a landscape display, where the stage is narrower.
const int kSizes[][2] = {{540, 960}, {1080, 1920}, {1920, 1080}};

// Seeds whose draw gives each of the sphere's colours, found by starting the screen.
std::vector<std::pair<std::uint64_t, platform::Color>> seedsForEverySphereColour() {
    std::vector<std::pair<std::uint64_t, platform::Color>> out;
    for (std::uint64_t seed = 1; seed < 200 && out.size() < 7; ++seed) {
        WorldOptions o = worldOptions("story", 54, 96);
        o.seed = seed;
        TestWorld w(o);
        w.runUntil(0);
        platform::Color c = w.get<platform::MeshRenderer>("Sphere").material->color;
        if (std::none_of(out.begin(), out.end(), [&](auto& s) { return s.second == c; })) out.emplace_back(seed, c);
    }
    return out;
}

std::string colourName(const platform::Color& c) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "(%.2g, %.2g, %.2g)", c.r, c.g, c.b);
    return buf;
}

}  // namespace

namespace {
// One screen size a case, the cases side by side; each finds the seven colours' seeds itself.
class SdlStoryTextContrast : public SdlTextContrast, public ::testing::WithParamInterface<std::size_t> {};
}  // namespace

TEST_P(SdlStoryTextContrast, OnEverySphereColour) {
    const int width = kSizes[GetParam()][0], height = kSizes[GetParam()][1];
    auto seeds = seedsForEverySphereColour();
    ASSERT_EQ(seeds.size(), 7u);
    platform::sdl::OffscreenTarget target(width, height);
    for (auto& [seed, colour] : seeds) {
        std::string sphere = "story, sphere " + colourName(colour);
        WorldOptions o = worldOptions("story", width, height);
        o.seed = seed;
        o.today = "2026-12-24";
        o.input = "tap@200,tap@700:Sphere";
        TestWorld w(o);
        w.runUntil(150);
        measure(target, w, sphere + " start", "tap");
        w.runUntil(690);
        measure(target, w, sphere + " parted", "tap_two");
        w.runUntil(1300);
        for (const char* name : {"DATE", "Predsk", "TOMORROW"}) measure(target, w, sphere + " reveal", name);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, SdlStoryTextContrast, ::testing::Range<std::size_t>(0, std::size(kSizes)),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             return std::to_string(kSizes[info.param][0]) + "x" + std::to_string(kSizes[info.param][1]);
                         });

TEST_F(SdlTextContrast, BallTextsWithAndWithoutTheRatingWindow) {
    for (auto& size : kSizes) {
        platform::sdl::OffscreenTarget target(size[0], size[1]);
        TempDir dir;
        WorldOptions o = worldOptions("ball", size[0], size[1]);
        o.today = "2026-12-24";
        o.prefsFile = dir.file("prefs.sqlite3");
        o.input = "tap@500";
        {
            TestWorld w(o);
            w.runUntil(60);
            measure(target, w, "ball splash", "Logo_Text");
            w.runUntil(450);
            measure(target, w, "ball prompt", "tap");
            w.runUntil(650);
            for (const char* name : {"DATE", "create", "TOMORROW"}) measure(target, w, "ball reveal", name);
        }
        // From the second start the rating window comes with the reveal; a star answers it.
        o.input = "tap@500,tap@660:Star5";
        TestWorld w(o);
        w.runUntil(650);
        ASSERT_TRUE(w.object("Otziv_Okno").activeInHierarchy());
        for (const char* name : {"Otziv_Up", "Otziv_Down"}) measure(target, w, "ball rating", name);
        w.runUntil(700);
        measure(target, w, "ball rating answered", "Otziv_Otmena");
    }
}
