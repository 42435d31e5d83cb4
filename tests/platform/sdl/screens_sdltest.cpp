// Both screens drawn at the moment their prediction is revealed: the prediction shows as ink
// in its own rectangle, and the picture around it is a scene, not one flat colour.
#include <gtest/gtest.h>

#include "frame_probe.h"

using namespace sdl_testing;
using testing_support::TestWorld;
using testing_support::WorldOptions;

namespace {

struct Reveal {
    const char* scene;
    const char* lang;
    const char* input;
    int frame;
    const char* prediction;  // the text object that shows it
};

const Reveal kReveals[] = {
    {"ball", "en", "tap@500", 650, "create"},
    {"ball", "zh", "tap@500", 650, "create"},
    {"ball", "hi", "tap@500", 650, "create"},
    {"story", "en", "tap@200,tap@700:Sphere", 1300, "Predsk"},
    {"story", "th", "tap@200,tap@700:Sphere", 1300, "Predsk"},
    {"story", "ja", "tap@200,tap@700:Sphere", 1300, "Predsk"},
};

}  // namespace

TEST(SdlScreens, EachScreenAtItsRevealShowsThePredictionInked) {
    constexpr int kW = 540, kH = 960;
    platform::sdl::OffscreenTarget target(kW, kH);
    for (const Reveal& r : kReveals) {
        SCOPED_TRACE(std::string(r.scene) + " " + r.lang);
        WorldOptions o = worldOptions(r.scene, kW, kH);
        o.lang = r.lang;
        o.input = r.input;
        TestWorld w(o);
        w.runUntil(r.frame);
        auto& text = w.get<platform::UIText>(r.prediction);
        ASSERT_FALSE(text.text.empty());
        ASSERT_GT(text.color.a, 0.9f);
        Frame shown = draw(target, w);
        EXPECT_GT(shown.distinctColours(), 100);

        // The same frame without the prediction: what differs inside its rectangle is its ink.
        platform::Color kept = text.color;
        text.color.a = 0;
        Frame hidden = draw(target, w);
        text.color = kept;
        platform::ScreenRect rect = w.get<platform::UIRect>(r.prediction).screenRect(kW, kH);
        int ink = shown.changedPixels(hidden, rect);
        EXPECT_GT(ink, int(rect.w * rect.h) / 50);
        // Nothing of it spills far outside: wrapped inside its width, centred in its rectangle.
        platform::ScreenRect wide{rect.x - 12, rect.y - 200, rect.w + 24, rect.h + 400};
        EXPECT_EQ(shown.changedPixels(hidden, {0, 0, float(kW), float(kH)}), shown.changedPixels(hidden, wide));
    }
}
