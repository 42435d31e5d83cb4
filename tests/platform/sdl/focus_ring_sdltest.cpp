// The keyboard focus ring: drawn just outside the focused button, only while there is one.
#include <gtest/gtest.h>

#include "frame_probe.h"

using namespace sdl_testing;
using platform::ScreenRect;
using testing_support::TestWorld;

namespace {

constexpr int kW = 540, kH = 960;

ScreenRect grown(const ScreenRect& r, float by) { return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }

}  // namespace

TEST(SdlFocusRing, DrawnAroundTheFocusedButtonOnlyWhileItCanBePressed) {
    platform::sdl::OffscreenTarget target(kW, kH);
    auto story = [](const std::string& input) {
        testing_support::WorldOptions o = worldOptions("story", kW, kH);
        o.input = input;
        return TestWorld(o);
    };
    // The same run with and without a Tab once the sphere waits for its touch (the curtains
    // have parted by frame 500).
    TestWorld plain = story("tap@200,tap@700:Sphere");
    TestWorld tabbed = story("tap@200,key@520:tab,tap@700:Sphere");
    plain.runUntil(525);
    tabbed.runUntil(525);
    ASSERT_FALSE(plain.engine().focusRing());
    auto ring = tabbed.engine().focusRing();
    ASSERT_TRUE(ring);
    Frame without = draw(target, plain), with = draw(target, tabbed);
    ScreenRect all{0, 0, float(kW), float(kH)};
    // A thin frame just outside the rectangle: nothing inside it changes, nothing far from it.
    int ringPixels = with.changedPixels(without, all);
    EXPECT_GT(ringPixels, int(ring->w));
    EXPECT_EQ(with.changedPixels(without, *ring), 0);
    EXPECT_EQ(with.changedPixels(without, grown(*ring, 8)), ringPixels);
    // Gold: more red than blue in the middle of its top side.
    const unsigned char* top = with.at(int(ring->centerX()), int(ring->y) - 4);
    EXPECT_GT(top[0], top[2] + 60);
    // Revealed, the sphere takes no touch (a cover lies over it): the ring is gone and the frames are the same again.
    plain.runUntil(1300);
    tabbed.runUntil(1300);
    EXPECT_FALSE(tabbed.engine().focusRing());
    EXPECT_EQ(draw(target, tabbed).changedPixels(draw(target, plain), all, 0), 0);
}
