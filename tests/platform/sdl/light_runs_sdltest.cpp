// The runs of a star layer: every sample of the repeating texture that can read a lit texel
// lies in exactly one run, wherever its lit texels are, the texture's edges included.
#include "gl/light_runs.h"
#include "gl/run_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

using platform::gl::LightRun;
using platform::gl::lightRuns;

namespace {

struct Texels {
    int width, height;
    std::vector<unsigned char> rgba;
    Texels(int w, int h) : width(w), height(h), rgba(std::size_t(w) * std::size_t(h) * 4) {}
    void light(int x, int y, unsigned char level) {
        rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4 + 1] = level;
    }
    bool lit(int x, int y) const {
        x = (x % width + width) % width, y = (y % height + height) % height;
        return rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4 + 1] != 0;
    }
    // Whether a sample at (u, v), in texels, reaching this many texels past its own (1 for the
    // bilinear filter, more through smaller levels) can read a lit texel: one whose centre lies
    // less than reach and a half away both ways.
    bool reachesLight(double u, double v, int reach) const {
        for (int y = int(std::floor(v)) - reach - 1; y <= int(std::floor(v)) + reach + 1; ++y)
            for (int x = int(std::floor(u)) - reach - 1; x <= int(std::floor(u)) + reach + 1; ++x)
                if (lit(x, y) && std::fabs(x + 0.5 - u) < reach + 0.5 && std::fabs(y + 0.5 - v) < reach + 0.5)
                    return true;
        return false;
    }
};

int runsHolding(const std::vector<LightRun>& runs, double u, double v) {
    int n = 0;
    for (const LightRun& r : runs) n += u >= r.u0 && u < r.u1 && v >= r.v0 && v < r.v1;
    return n;
}

}  // namespace

TEST(LightRuns, EverySampleThatIsNotBlackLiesInOneRun) {
    // Lit texels in the middle, on every edge and corner (reaching round to the other side),
    // on a band's first and last rows, and two close enough to be joined.
    const std::vector<std::pair<std::string, std::vector<std::pair<int, int>>>> cases = {
        {"one in the middle", {{40, 21}}},
        {"corners", {{0, 0}, {69, 0}, {0, 44}, {69, 44}}},
        {"edges", {{0, 20}, {35, 0}, {69, 30}, {12, 44}}},
        {"band edges", {{10, 15}, {30, 16}, {50, 31}, {60, 32}}},
        {"close pair", {{20, 8}, {24, 8}}},
        {"none", {}},
    };
    for (int reach : {1, 3, 6})
        for (const auto& [name, lights] : cases) {
            SCOPED_TRACE(name + ", reach " + std::to_string(reach));
            // Sides that are not multiples of a band or a power of two.
            Texels t(70, 45);
            for (auto [x, y] : lights) t.light(x, y, 200);
            std::vector<LightRun> runs = lightRuns(t.width, t.height, t.rgba.data(), reach);
            if (lights.empty()) {
                EXPECT_TRUE(runs.empty());
            }
            // Samples every tenth of a texel over the whole texture.
            int missing = 0, doubled = 0;
            for (int j = 0; j < t.height * 10; ++j)
                for (int i = 0; i < t.width * 10; ++i) {
                    double u = (i + 0.5) / 10, v = (j + 0.5) / 10;
                    int holding = runsHolding(runs, u, v);
                    missing += t.reachesLight(u, v, reach) && holding == 0;
                    doubled += holding > 1;
                }
            EXPECT_EQ(missing, 0);
            EXPECT_EQ(doubled, 0);
        }
}

TEST(LightRuns, ASparseLayerIsMostlyLeftOut) {
    // A few stars on a large black tile: the runs cover a small part of it, so adding them
    // apart samples far fewer texels than the whole layer.
    Texels t(512, 512);
    for (int i = 0; i < 40; ++i) t.light((i * 97) % 512, (i * 53) % 512, 255);
    long long covered = 0;
    for (const LightRun& r : lightRuns(t.width, t.height, t.rgba.data(), 1))
        covered += (long long)(r.u1 - r.u0) * (r.v1 - r.v0);
    EXPECT_LT(covered, 512LL * 512 / 10);
}

TEST(LightRuns, APictureShowsItsCoverAsWellAsItsLight) {
    // A shadow: black at half alpha, nothing to add as light but darkening what lies under it.
    Texels t(64, 64);
    t.rgba[(std::size_t(20) * 64 + 30) * 4 + 3] = 128;
    EXPECT_TRUE(lightRuns(t.width, t.height, t.rgba.data(), 1).empty());
    std::vector<LightRun> shown = lightRuns(t.width, t.height, t.rgba.data(), 1, platform::gl::Shows::Anything);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].u0 <= 29 && shown[0].u1 >= 32 && shown[0].v0 <= 19 && shown[0].v1 >= 22);
}

TEST(RunTriangles, CoverTheRunsAndMeetWithoutAVertexInsideAnotherEdge) {
    // A ring: each band holds one run at its top and bottom and two at its middle, of other
    // lengths from band to band, so that their ends fall inside the edges of the bands beside.
    Texels t(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            double r = std::hypot(x - 63.5, y - 63.5);
            if (r > 40 && r < 60) t.light(x, y, 200);
        }
    const std::vector<LightRun> runs = lightRuns(t.width, t.height, t.rgba.data(), 1, platform::gl::Shows::Anything);
    const std::vector<platform::gl::RunCorner> tri = platform::gl::runTriangles(runs);
    ASSERT_EQ(tri.size() % 3, 0u);
    long long runArea = 0, twiceTriArea = 0;
    for (const LightRun& r : runs) runArea += (long long)(r.u1 - r.u0) * (r.v1 - r.v0);
    for (std::size_t i = 0; i < tri.size(); i += 3) {
        long long cross = (long long)(tri[i + 1].u - tri[i].u) * (tri[i + 2].v - tri[i].v) -
                          (long long)(tri[i + 2].u - tri[i].u) * (tri[i + 1].v - tri[i].v);
        EXPECT_NE(cross, 0) << "a triangle without area";
        twiceTriArea += std::llabs(cross);
    }
    EXPECT_EQ(twiceTriArea, 2 * runArea);
    // A corner lying strictly inside another triangle's edge would leave a crack once turned.
    int inside = 0;
    for (std::size_t i = 0; i < tri.size(); i += 3)
        for (int e = 0; e < 3; ++e) {
            const auto& a = tri[i + e];
            const auto& b = tri[i + (e + 1) % 3];
            for (const auto& p : tri) {
                long long cross = (long long)(b.u - a.u) * (p.v - a.v) - (long long)(b.v - a.v) * (p.u - a.u);
                bool between = std::min(a.u, b.u) <= p.u && p.u <= std::max(a.u, b.u) && std::min(a.v, b.v) <= p.v &&
                               p.v <= std::max(a.v, b.v);
                if (cross == 0 && between && !(p == a) && !(p == b)) ++inside;
            }
        }
    EXPECT_EQ(inside, 0);
}
