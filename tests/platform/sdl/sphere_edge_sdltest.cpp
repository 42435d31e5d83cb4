// The glass sphere's outline is anti-aliased: the pixels along its rim are partly covered, not
// stair-steps of full glass against the background, through either kind of camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "frame_probe.h"

using namespace sdl_testing;
using testing_support::TempDir;
using testing_support::TestWorld;

namespace {

constexpr int kW = 540, kH = 960;

// A bright yellow sphere, the Story screen's brightest, whose rim glows at full brightness right
// up to the outline, on black; turned, as the Ball screen's spins, so that no row of the mesh's
// vertices lies on the outline.
std::string scene(const char* camera, const char* scale) {
    return std::string(R"({"materials": [{"name": "Glass", "shader": "glass", "color": [1, 1, 0, 1]}],
      "objects": [{"name": "Cam", "position": [0, 0, -10], "components": [)") +
           camera + R"(]}, {"name": "Ball", "position": [0.3, 0.2, 0], "rotation": [25, 35, 10], "scale": [)" + scale +
           R"(], "components": [{"type": "MeshRenderer", "mesh": "sphere", "material": "Glass"}]}]})";
}

int brightness(const unsigned char* p) { return std::max({p[0], p[1], p[2]}); }

}  // namespace

TEST(SdlSphereEdge, MostRimPixelsArePartlyCovered) {
    struct Case {
        const char* where;
        const char* camera;
        const char* scale;
    };
    const Case cases[] = {
        {"orthographic, as the Story screen",
         R"({"type": "Camera", "orthographic": true, "orthographicSize": 5, "clear": "color",
             "background": [0, 0, 0, 1]})",
         "4.5, 4.5, 4.5"},
        {"perspective, as the Ball screen",
         R"({"type": "Camera", "fieldOfView": 60, "clear": "color", "background": [0, 0, 0, 1]})", "4, 4, 4"},
    };
    platform::sdl::OffscreenTarget target(kW, kH);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        TempDir dir;
        auto o = worldOptions(writeScene(dir, scene(c.camera, c.scale)), kW, kH);
        TestWorld w(o);
        w.step();
        Frame f = draw(target, w);
        auto circle = w.scene().projectedCircle(w.object("Ball"));
        ASSERT_TRUE(circle);
        // Along rays from the centre, the first lit pixel met from outside: a stair-stepped
        // outline lights it as brightly as the glass just inside it (the rim glow is brightest at
        // the outline); an anti-aliased one by the fraction of it that the sphere covers.
        auto lit = [&](float x, float y) { return brightness(f.at(int(x), int(y))); };
        int rim = 0, partial = 0;
        for (int i = 0; i < 720; ++i) {
            float a = float(i) * 3.14159265f / 360, cx = std::cos(a), cy = std::sin(a);
            float r = circle->z + 6;
            auto inside = [&](float d) {
                float x = circle->x + cx * d, y = circle->y + cy * d;
                return x >= 0 && y >= 0 && x < kW && y < kH;
            };
            if (!inside(r) || !inside(circle->z - 12)) continue;
            while (r > circle->z - 6 && lit(circle->x + cx * r, circle->y + cy * r) == 0) r -= 0.5f;
            int outer = lit(circle->x + cx * r, circle->y + cy * r);
            int inner = std::max(lit(circle->x + cx * (r - 1), circle->y + cy * (r - 1)),
                                 lit(circle->x + cx * (r - 2), circle->y + cy * (r - 2)));
            ++rim;
            if (outer * 10 < inner * 8) ++partial;
        }
        ASSERT_EQ(rim, 720);  // the whole outline is on the screen
        EXPECT_GT(partial, rim * 8 / 10) << partial << " of " << rim << " rim pixels partly lit";
    }
}
