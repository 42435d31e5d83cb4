// The house ad's "Open" button opens the address the settings give (through the same URL opener
// as the screens' links) and closes the ad; elsewhere on the picture a tap does nothing.
#include <gtest/gtest.h>

#include "platform/house_ad.h"
#include "support/test_world.h"

using testing_support::TestWorld;

namespace {

struct Opened {
    int urlOpens = 0;
    std::string url;
    std::string closedBy;
    bool stillShown = false;
};

Opened tapOnTheAd(int width, int height, float x, float y) {
    testing_support::WorldOptions o;
    o.scene = "story";
    o.width = width, o.height = height;
    o.adReadyAt = 2;  // the ad appears in frame 120
    o.input = "tap@130:" + std::to_string(int(x)) + "," + std::to_string(int(y));
    TestWorld w(o);
    w.runUntil(140);
    Opened r;
    for (const platform::Event& e : w.engine().events().events()) {
        if (e.kind == "url.open") ++r.urlOpens, r.url = e.detail;
        if (e.kind == "ad.close") r.closedBy = e.detail;
    }
    r.stillShown = w.engine().ads().modalShown();
    return r;
}

}  // namespace

TEST(HouseAdOpen, OpensTheSettingsAddressAndClosesTheAdOnPortraitAndLandscapeWindows) {
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        platform::Stage s = platform::fitStage(w, h);
        platform::ScreenRect open = platform::houseAdOpenButton(s.width, s.height);
        Opened r = tapOnTheAd(w, h, float(s.x) + open.centerX(), float(s.y) + open.centerY());
        EXPECT_EQ(r.urlOpens, 1);
        EXPECT_EQ(r.url, platform::Settings{}.houseAdUrl);
        EXPECT_EQ(r.closedBy, "open");
        EXPECT_FALSE(r.stillShown);

        // Just above the button: the picture, not the button.
        Opened above = tapOnTheAd(w, h, float(s.x) + open.centerX(), float(s.y) + open.y - 10);
        EXPECT_EQ(above.urlOpens, 0);
        EXPECT_TRUE(above.stillShown);
    }
}
