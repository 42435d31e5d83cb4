// Calm motion stills the glass as well as the objects: a second apart, the Ball waiting for its
// touch and the revealed Story sphere show the same pixels; in a normal run they do not.
#include <gtest/gtest.h>

#include "frame_probe.h"

using namespace sdl_testing;
using testing_support::TestWorld;
using testing_support::WorldOptions;

namespace {

struct Moment {
    const char* scene;
    const char* input;
    int frame;            // the glass shows then, either way
    const char* pulsing;  // a prompt whose colour pulses (no motion), left out; or null
};

const Moment kMoments[] = {
    {"ball", "", 400, "tap"},
    {"story", "tap@10,tap@600:Sphere", 1500, nullptr},
};

}  // namespace

TEST(SdlCalmGlass, TheGlassIsPixelStillOnlyWithCalmMotion) {
    constexpr int kW = 270, kH = 480;
    platform::sdl::OffscreenTarget target(kW, kH);
    for (const Moment& m : kMoments)
        for (bool calm : {true, false}) {
            SCOPED_TRACE(std::string(m.scene) + (calm ? " calm" : " normal"));
            WorldOptions o = worldOptions(m.scene, kW, kH);
            o.input = m.input;
            o.reduceMotion = calm;
            TestWorld w(o);
            w.runUntil(m.frame);
            Frame before = draw(target, w);
            w.runUntil(m.frame + 60);
            Frame after = draw(target, w);
            int changed = after.changedPixels(before, {0, 0, float(kW), float(kH)}, 0);
            if (m.pulsing)
                changed -= after.changedPixels(before, w.get<platform::UIRect>(m.pulsing).screenRect(kW, kH), 0);
            if (calm)
                EXPECT_EQ(changed, 0);
            else
                EXPECT_GT(changed, kW * kH / 100);
        }
}
