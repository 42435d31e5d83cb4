// The Ball screen's star layers show no repeat within one screen: each layer drawn alone at
// 1080 x 1920 correlates with itself shifted across or down by any amount only as chance does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "frame_probe.h"
#include "platform/render.h"

using namespace sdl_testing;
using testing_support::TestWorld;

namespace {

constexpr int kW = 1080, kH = 1920;
constexpr int kCell = 4;  // pixels averaged per side: stars keep their light, the sums shrink

struct Grid {
    int w = 0, h = 0;
    std::vector<double> v;
    double at(int x, int y) const { return v[std::size_t(y) * std::size_t(w) + std::size_t(x)]; }
};

Grid brightness(const Frame& f) {
    Grid g{f.width / kCell, f.height / kCell, {}};
    g.v.assign(std::size_t(g.w) * std::size_t(g.h), 0);
    for (int y = 0; y < g.h * kCell; ++y)
        for (int x = 0; x < g.w * kCell; ++x) {
            const unsigned char* p = f.at(x, y);
            g.v[std::size_t(y / kCell) * std::size_t(g.w) + std::size_t(x / kCell)] += p[0] + p[1] + p[2];
        }
    return g;
}

// Pearson correlation of the grid with itself moved by (dx, dy), over the part that overlaps.
double correlation(const Grid& g, int dx, int dy) {
    double n = 0, sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
    for (int y = 0; y + dy < g.h; ++y)
        for (int x = 0; x + dx < g.w; ++x) {
            double a = g.at(x, y), b = g.at(x + dx, y + dy);
            n += 1, sa += a, sb += b, saa += a * a, sbb += b * b, sab += a * b;
        }
    double cov = sab - sa * sb / n, va = saa - sa * sa / n, vb = sbb - sb * sb / n;
    return va > 0 && vb > 0 ? cov / std::sqrt(va * vb) : 0;
}

}  // namespace

// Each star layer drawn alone: the bright stars, the many faint ones, and those between.
TEST(SdlStarField, NoStarLayerRepeatsWithinAPortraitScreen) {
    platform::sdl::OffscreenTarget target(kW, kH);
    for (const char* shown : {"_BigStars", "_SmallStars", "_MediumStars"}) {
        SCOPED_TRACE(shown);
        TestWorld w(worldOptions("ball", kW, kH));
        w.step();
        // Only the star field, and of it only this layer.
        for (platform::GameObject* o : w.scene().objects())
            if (o->name() != "Starfield" && o->name() != "Background Camera" && !o->parent()) o->setActive(false);
        auto& material = *w.get<platform::MeshRenderer>("Starfield").material;
        for (const char* layer : {"_Background", "_SmallStars", "_MediumStars", "_BigStars"})
            if (std::string(layer) != shown) material.textures.at(layer).texture = nullptr;
        ASSERT_TRUE(material.textures.at(shown).texture);
        Grid g = brightness(draw(target, w));

        // Past the central peak (a star's glow overlapping itself, which falls away within a few
        // dozen pixels), up to the whole screen less an eighth of it, enough overlap to measure.
        double worst = 0;
        int worstDx = 0, worstDy = 0;
        for (bool across : {true, false}) {
            int last = (across ? g.w : g.h) * 7 / 8, d = 1;
            auto at = [&](int shift) { return across ? correlation(g, shift, 0) : correlation(g, 0, shift); };
            while (d < last && at(d) >= 0.1) ++d;
            ASSERT_LT(d * kCell, 200) << "the central peak is wider than a glow";
            for (; d < last; ++d)
                if (double c = at(d); c > worst) worst = c, worstDx = across ? d : 0, worstDy = across ? 0 : d;
        }
        EXPECT_LT(worst, 0.3) << "the layer repeats at a shift of (" << worstDx * kCell << ", " << worstDy * kCell
                              << ") pixels";
        std::printf("%s: highest self-correlation %.3f at a shift of (%d, %d) px\n", shown, worst, worstDx * kCell,
                    worstDy * kCell);
    }
}
