// The house interstitial: when it has loaded, how it takes the input while shown, how it closes.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "house_ads.h"
#include "platform/house_ad.h"
#include "platform/services.h"
#include "sqlite_prefs.h"
#include "support/test_world.h"

using namespace platform;
using testing_support::TestWorld;
using testing_support::WorldOptions;

namespace {

// The game clock at a frame of a fixed rate, as the engine sets it.
void toFrame(Time& time, int frame, double fps) {
    while (time.frameCount() < frame) time.advance(1 / fps);
    // Adding 1/60 again and again gathers rounding errors. Dividing puts the clock right on the
    // frame's time: frame 120 at 60 fps is exactly 2 s.
    time.setElapsed(frame / fps);
}

// Members are built in the order they are declared, and each needs those before it: the log reads
// the clock, the ads take both, and the ad comes from the ads. The log's lambda holds this, so an
// Ad has to stay where it was made.
struct Ad {
    Time time;
    EventLog events{[this] { return time.frameCount(); }, false};
    HouseAds ads;
    InterstitialAd* ad;
    explicit Ad(std::optional<double> readyAt) : ads(events, time, readyAt), ad(ads.createInterstitial("unit-1")) {}
};

struct ReadyCase {
    double readyAt, fps;
    // Counted from frame 0, the first frame whose time is not before readyAt.
    int firstLoadedFrame;
};
void PrintTo(const ReadyCase& c, std::ostream* os) { *os << c.readyAt << " s at " << c.fps << " fps"; }

class HouseAdLoading : public ::testing::TestWithParam<ReadyCase> {};

TEST_P(HouseAdLoading, LoadsInTheFirstFrameAtTheReadyTime) {
    const ReadyCase& c = GetParam();
    Ad a(c.readyAt);
    a.ad->loadAd(AdRequest::Builder().build());
    int loadedAt = -1;
    // Two frames past the expected one are tried, so an ad that loads slightly late is reported
    // with its real frame and not just as -1.
    for (int f = 0; f <= c.firstLoadedFrame + 2 && loadedAt < 0; ++f) {
        toFrame(a.time, f, c.fps);
        if (a.ad->isLoaded()) loadedAt = f;
    }
    EXPECT_EQ(loadedAt, c.firstLoadedFrame);
}

// Each frame is readyAt times fps: 1.5 s at 30 fps is frame 45. With 0.1 s the frame's time, 3 /
// 30.0, is the very same double as 0.1, so frame 3 is already in time.
INSTANTIATE_TEST_SUITE_P(Times, HouseAdLoading,
                         ::testing::Values(ReadyCase{2, 60, 120}, ReadyCase{0, 60, 0}, ReadyCase{1.5, 30, 45},
                                           ReadyCase{0.1, 30, 3}));

TEST(HouseAd, NeverLoadsWithoutAReadyTimeOrWithoutARequest) {
    Ad never(std::nullopt);
    never.ad->loadAd(AdRequest::Builder().build());
    toFrame(never.time, 600, 60);
    // Only the clock jumps here, to a billion seconds, which shows that no ready time means never
    // and not merely very late.
    never.time.setElapsed(1e9);
    EXPECT_FALSE(never.ad->isLoaded());
    // Showing an ad that has not loaded does nothing: no modal state and no event.
    never.ad->show();
    EXPECT_FALSE(never.ads.modalShown());
    EXPECT_EQ(never.events.count("ad.show"), 0);

    // Here the ready time is 0 and only the request is missing, so a second of game time changes
    // nothing.
    Ad unrequested(0.0);
    toFrame(unrequested.time, 60, 60);
    EXPECT_FALSE(unrequested.ad->isLoaded());
    // A request after the ready time has loaded at once.
    unrequested.ad->loadAd(AdRequest::Builder().build());
    // The clock has not moved since the request, so loading does not wait for another frame.
    EXPECT_TRUE(unrequested.ad->isLoaded());
    EXPECT_EQ(unrequested.events.count("ad.load"), 1);
}

TEST(HouseAd, ClosesByBackOrItsButtonButNotByATapElsewhere) {
    Ad a(0.0);
    a.ad->loadAd(AdRequest::Builder().build());
    toFrame(a.time, 1, 60);
    a.ad->show();
    ASSERT_TRUE(a.ads.modalShown());
    EXPECT_EQ(a.events.events().back().kind, "ad.show");
    EXPECT_EQ(a.events.events().back().detail, "unit-1");
    // The middle of the 1080 by 1920 screen lies on the ad but on neither of its buttons.
    a.ads.handleTap(540, 960, 1080, 1920);
    EXPECT_TRUE(a.ads.modalShown());
    a.ads.handleBack();
    EXPECT_FALSE(a.ads.modalShown());

    // The same ad is shown a second time without another loadAd.
    a.ad->show();
    // The button's place depends on the screen size, so handleTap must be given the same size as
    // this call.
    ScreenRect close = houseAdCloseButton(1080, 1920);
    a.ads.handleTap(close.centerX(), close.centerY(), 1080, 1920);
    EXPECT_FALSE(a.ads.modalShown());
    std::vector<std::string> how;
    for (auto& e : a.events.events())
        if (e.kind == "ad.close") how.push_back(e.detail);
    EXPECT_EQ(how, (std::vector<std::string>{"back", "button"}));
}

struct CloseCase {
    double fps;
    // The ad is shown with the clock at this frame, and the five seconds count from there.
    int shownAfterFrame;
};
void PrintTo(const CloseCase& c, std::ostream* os) {
    *os << "shown after frame " << c.shownAfterFrame << " at " << c.fps << " fps";
}

class HouseAdTimeout : public ::testing::TestWithParam<CloseCase> {};

TEST_P(HouseAdTimeout, ClosesByItselfFiveSecondsOfGameTimeLater) {
    const CloseCase& c = GetParam();
    Ad a(0.0);
    a.ad->loadAd(AdRequest::Builder().build());
    toFrame(a.time, c.shownAfterFrame, c.fps);
    a.ad->show();
    // For an ad shown at frame 192 and 60 fps this is 192 + 5 * 60 = 492: the ad must still be
    // there after the tick of frame 491 and gone after that of 492.
    int closesIn = c.shownAfterFrame + int(HouseAds::kAutoCloseSeconds * c.fps);
    // Every frame in between gets its tick, as in a running game, and the first early close stops
    // the test.
    for (int f = c.shownAfterFrame + 1; f < closesIn; ++f) {
        toFrame(a.time, f, c.fps);
        a.ads.tick();
        ASSERT_TRUE(a.ads.modalShown()) << "closed early, in frame " << f;
    }
    toFrame(a.time, closesIn, c.fps);
    a.ads.tick();
    EXPECT_FALSE(a.ads.modalShown());
    EXPECT_EQ(a.events.events().back().detail, "timeout");
}

// Frames whose time difference with the frame five seconds on is not exact in binary.
INSTANTIATE_TEST_SUITE_P(Frames, HouseAdTimeout,
                         ::testing::Values(CloseCase{60, 0}, CloseCase{60, 192}, CloseCase{30, 96},
                                           CloseCase{30, 124}));

TEST(HouseAd, TheEngineTakesTheReadyTimeFromItsOptionsOrTheSettings) {
    struct Case {
        std::optional<double> readyAt;
        bool never;
        // With the settings' delay of 0.5 s at 60 fps the ad loads in frame 30. A ready time of
        // 1.0 in the options takes precedence and gives 60, and never overrules both.
        int expectedFrame;  // -1: not within the frames run
    } cases[] = {{std::nullopt, false, 30}, {1.0, false, 60}, {std::nullopt, true, -1}, {1.0, true, -1}};
    for (const Case& c : cases) {
        HeadlessBackend backend(1080, 1920);
        EngineOptions o;
        o.settings.adLoadDelay = 0.5;
        o.fixedFps = 60;
        o.adReadyAt = c.readyAt;
        o.adNever = c.never;
        o.echoEvents = false;
        Engine engine(backend.host(), SqlitePreferences::inMemory(), o);
        InterstitialAd* ad = engine.ads().createInterstitial("unit");
        ad->loadAd(AdRequest::Builder().build());
        int loadedAt = -1;
        // 200 frames reach well past the latest expected load, frame 60, so -1 means that the ad
        // did not load and not that the loop ended too soon.
        for (int f = 0; f < 200 && loadedAt < 0; ++f) {
            engine.step();
            if (ad->isLoaded()) loadedAt = engine.time().frameCount();
        }
        EXPECT_EQ(loadedAt, c.expectedFrame) << (c.readyAt ? *c.readyAt : -1) << " never=" << c.never;
    }
}

// Notes the frames in which the scene saw a touch begin, the Back key or the Space key, and
// in which its full-screen button fired.
class Watcher : public Component {
public:
    // Each list holds frame numbers, one entry for each thing seen, so the tests can compare exact
    // frames.
    std::vector<int> touched, back, space, pressed;
    Watcher() {
        registerOperation("Press", [this] { pressed.push_back(frame()); });
    }
    void update() override {
        // Input is read the way a scene reads it, through the calls a blocker can empty and not
        // the raw ones, so what the ad holds back is missing from the lists.
        const Input& in = services().input;
        // Only the beginning counts, so a finger held over many frames is noted once.
        for (int i = 0; i < in.touchCount(); ++i)
            if (in.getTouch(i).phase == TouchPhase::Began) touched.push_back(frame());
        if (in.getKeyDown(key_code::Escape)) back.push_back(frame());
        if (in.getKeyDown(key_code::Space)) space.push_back(frame());
    }
    // Nothing to list: Watcher has no fields for a scene file to set, but addWith needs the
    // function.
    static void describe(FieldTable<Watcher>&) {}

private:
    int frame() const { return services().time.frameCount(); }
};

// A world whose ad has loaded and is shown at the end of frame 0.
std::unique_ptr<TestWorld> shownAdWorld(const std::string& input) {
    ComponentRegistry registry = ComponentRegistry::withBuiltins();
    // Registration has to come before the TestWorld is made, since its scene names this component.
    registry.addWith<Watcher>("Watcher", &Watcher::describe);
    WorldOptions o;
    o.scene = SOOTH_TEST_DIR "/platform/scenes/modal.json";
    o.registry = &registry;
    o.input = input;
    o.adReadyAt = 0;
    auto world = std::make_unique<TestWorld>(o);
    InterstitialAd* ad = world->engine().ads().createInterstitial("unit");
    ad->loadAd(AdRequest::Builder().build());
    // The request with ready time 0 comes first, then frame 0 runs without an ad on screen, and
    // only then is it shown. Input scripted for frame 1 or later therefore meets the ad.
    world->step();
    ad->show();
    return world;
}

using Frames = std::vector<int>;

TEST(ShownAd, IsModalAndBackClosesItWithoutReachingTheScene) {
    auto world = shownAdWorld("tap@2,key@3:space,key@4:escape,tap@6,key@7:space,key@8:escape");
    world->runUntil(12);
    Watcher& w = world->get<Watcher>("Watcher");
    // The tap of frame 2, Space in 3 and Back in 4 all fall under the ad, and that Back closes it.
    // The same three inputs in frames 6 to 8 reach the scene.
    EXPECT_EQ(w.touched, (Frames{6}));
    // The button fires when the finger lifts, one frame after the tap of frame 6 began.
    EXPECT_EQ(w.pressed, (Frames{7}));
    EXPECT_EQ(w.space, (Frames{7}));
    EXPECT_EQ(w.back, (Frames{8}));
    EXPECT_EQ(world->engine().events().count("ad.close"), 1);
    EXPECT_FALSE(world->engine().finished());
}

TEST(ShownAd, ClosesByItsButtonAndThatTouchReachesNothingBeneath) {
    ScreenRect close = houseAdCloseButton(1080, 1920);
    std::string at = std::to_string(int(close.centerX())) + "," + std::to_string(int(close.centerY()));
    // One finger goes down in the middle in frame 2 and stays, another taps the close button in
    // frame 3, and the first lifts in frame 5, when the ad is gone.
    auto world = shownAdWorld("down@2:540,960,tap@3:" + at + ",up@5");
    world->runUntil(4);
    EXPECT_FALSE(world->engine().ads().modalShown());
    world->runUntil(12);
    Watcher& w = world->get<Watcher>("Watcher");
    // The held finger began under the ad, so the scene gets no Began for it even after the ad has
    // closed.
    EXPECT_TRUE(w.touched.empty());
    // Neither the closing touch nor the one held through the ad presses the button beneath.
    EXPECT_TRUE(w.pressed.empty());
}

TEST(ShownAd, ClosesByItselfAfterFiveSecondsWhileTheSceneRunsOn) {
    // The taps lie on both sides of the close: shown at the end of frame 0, the ad goes in frame 5
    // * 60 = 300. The tap of 299 is lost and that of 301 arrives.
    auto world = shownAdWorld("tap@299,tap@301");
    world->runUntil(299);
    EXPECT_TRUE(world->engine().ads().modalShown());
    world->runUntil(300);
    EXPECT_FALSE(world->engine().ads().modalShown());
    world->runUntil(310);
    EXPECT_EQ(world->get<Watcher>("Watcher").touched, (Frames{301}));
}

}  // namespace
