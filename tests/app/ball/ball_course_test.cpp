// The Ball screen's course through its scene: splash, fade, approach, pulse, reveal, ad, Back key.
#include <algorithm>
#include <fstream>

#include "ball/ball.h"
#include "ball_support.h"

namespace {

using namespace ball_test;
using platform::Color;
using testing_support::TestWorld;

// An object with an image answers with the image's colour; otherwise it must have a text.
Color colorOf(TestWorld& w, const std::string& name) {
    if (auto* image = w.object(name).getComponent<platform::UIImage>()) return image->color;
    return w.get<platform::UIText>(name).color;
}

const char* const kSplash[] = {"Logo_Ball", "Logo_Image", "Logo_Text", "Logo_Background"};
// Logo_Background is in the splash list too: it fades out with the splash and comes back with the
// results.
const char* const kRevealed[] = {"Logo_Background", "create", "DATE", "TOMORROW", "Exit"};
// These are checked for being active, while the names in kRevealed are checked for their alpha.
const char* const kHolders[] = {"Create_Gameobject", "Exit_Gameobject", "Date_Gameobject", "Tomorrow_Gameobject"};

TEST(BallCourse, FirstFrameShowsTheSplashWithTheResultsAlreadyWrittenAndHidden) {
    TestWorld w(options("en"));
    w.step();
    EXPECT_EQ(w.text("Logo_Text"), "31.12.2026");
    for (const char* name : kSplash) EXPECT_EQ(colorOf(w, name), (Color{1, 1, 1, 1})) << name;
    for (const char* name : kHolders) EXPECT_FALSE(active(w, name)) << name;
    EXPECT_FALSE(active(w, "Tap_Gameobject"));
    EXPECT_FALSE(active(w, "Otziv_Okno"));
    EXPECT_FALSE(w.text("create").empty());
    EXPECT_EQ(w.text("DATE"), "Today 31.12.2026. On this day the stars say:");
    // The last day of the year is used so that the next day has to carry over into the month and
    // the year.
    EXPECT_EQ(w.text("TOMORROW"), "For the next prediction, come tomorrow 01.01.2027");
    EXPECT_EQ(w.text("tap"), "Touch the screen");
    platform::Json f = ballFields(w);
    EXPECT_EQ(f["tomorr"], "01.01.2027");
    EXPECT_EQ(f["Language"], "en");
    EXPECT_FALSE(f["Hide_Logo"]);
    EXPECT_FLOAT_EQ(f["Alpha_For_Logo"].get<float>(), 1);
    EXPECT_EQ(f["non"], 1);
}

// The wait is game time; the fade that follows is counted in frames.
TEST(BallCourse, SplashLastsThreeSecondsAtAnyFrameRateAndFadesOverAHundredAndOneFrames) {
    for (double fps : {30.0, 60.0, 120.0}) {
        SCOPED_TRACE(fps);
        auto o = options("en");
        o.fps = fps;
        TestWorld w(o);
        // Three seconds are 90, 180 or 360 frames at the three rates, while the fade takes 101
        // frames at each of them.
        int released = int(3 * fps);
        w.runUntil(released - 1);
        EXPECT_FALSE(ballFields(w)["Hide_Logo"]);
        w.runUntil(released);
        EXPECT_TRUE(ballFields(w)["Hide_Logo"]);
        for (const char* name : kSplash) EXPECT_EQ(colorOf(w, name), (Color{1, 1, 1, 1})) << name;
        // Starting at 1.01 makes the first fade frame expect 1.00, so full alpha is seen once more
        // before it drops. The 101st frame then expects 1.01 - 1.01 = 0.
        float previous = 1.01f;
        for (int frame = released + 1; frame <= released + 101; ++frame) {
            w.step();
            for (const char* name : kSplash) {
                Color c = colorOf(w, name);
                EXPECT_EQ(c.r + c.g + c.b, 3) << name << " is tinted white";
                EXPECT_NEAR(c.a, previous - 0.01f, 1e-4) << name << " in frame " << frame;
            }
            previous -= 0.01f;
            // Compared in every fade frame, so the camera's release must come neither before nor
            // after the 101st.
            EXPECT_EQ(bool(ballFields(w)["Camera_Go"]), frame == released + 101) << frame;
        }
        EXPECT_NEAR(colorOf(w, "Logo_Ball").a, 0, 1e-5);
    }
}

// From -9.000019, a hundred steps of 0.05 would end near -4.000019. Stopping at exactly -4 makes
// the last step slightly longer, which the tolerance of 1e-4 allows.
TEST(BallCourse, CameraApproachesByFixedStepsAndStopsExactlyOnTarget) {
    TestWorld w(options("en"));
    w.runUntil(kLastFadeFrame);
    platform::Transform& camera = w.object("Main Camera").transform();
    platform::Vector3 start = camera.position();
    EXPECT_FLOAT_EQ(start.z, -9.000019f);
    float previous = start.z;
    for (int frame = kLastFadeFrame + 1; frame < kReadySet; ++frame) {
        w.step();
        float z = camera.position().z;
        EXPECT_NEAR(z - previous, 0.05f, 1e-4) << frame;
        EXPECT_LE(z, -4.0f);
        previous = z;
    }
    EXPECT_EQ(camera.position().z, -4.0f);
    // Arriving and being ready are one frame apart: the camera is already at -4 while the flag is
    // still false.
    EXPECT_FALSE(ballFields(w)["Camera_Ready"]);
    w.step();
    EXPECT_TRUE(ballFields(w)["Camera_Ready"]);
    w.runUntil(kTapFrame);
    // By the time of the tap the camera must not have drifted, and x and y must be those it
    // started with.
    EXPECT_EQ(camera.position(), (platform::Vector3{start.x, start.y, -4.0f}));
}

TEST(BallCourse, CameraAboveTheThresholdIsNeverMoved) {
    testing_support::TempDir dir;
    platform::Json scene;
    {
        std::ifstream in(testing_support::scenePath("ball"));
        in >> scene;
    }
    for (auto& object : scene["objects"])
        if (object["name"] == "Main Camera") object["position"] = {0, 0, -4.04};
    // The unnamed stream closes at the end of this statement, so the file is complete before
    // TestWorld loads it.
    std::ofstream(dir.file("ball.json")) << scene.dump();
    auto o = options("en");
    o.scene = dir.file("ball.json");
    TestWorld w(o);
    // A single frame after the fade is enough for the ready flag, since there is no approach. At
    // -4.04 one more step of 0.05 would overshoot the target to -3.99.
    w.runUntil(kLastFadeFrame + 1);
    EXPECT_TRUE(ballFields(w)["Camera_Ready"]);
    EXPECT_FLOAT_EQ(w.object("Main Camera").transform().position().z, -4.04f);
}

TEST(BallCourse, BallSpinsFiveDegreesPerSecondAboutTheVerticalAxis) {
    TestWorld w(options("en"));
    w.runUntil(59);
    // 60 frames of 1/60 s each, from frame 0.
    EXPECT_NEAR(w.object("All_3D").transform().localRotation().eulerAngles().y, 5, 1e-2);
}

// The alpha runs from 0.1 to 1. At frame 450, or 7.5 s, the triangle is 0.5, giving 0.1 + 0.9 *
// 0.5 = 0.55; at frame 495 it is 0.25, giving 0.325.
TEST(BallCourse, TapPromptPulsesWhiteBetweenTheTwoAlphas) {
    struct Case {
        int frame;
        float alpha;
    };
    // triangle(t, 1) at t = 7, 7.5, 8 and 8.25 s.
    const Case cases[] = {{420, 1}, {450, 0.55f}, {480, 0.1f}, {495, 0.325f}};
    TestWorld w(options("en"));
    w.runUntil(kReadySet);
    EXPECT_FALSE(active(w, "Tap_Gameobject"));
    w.step();
    EXPECT_TRUE(active(w, "Tap_Gameobject"));
    // One world runs through all the cases, so their frames must stay in ascending order.
    for (const Case& c : cases) {
        w.runUntil(c.frame);
        Color tap = colorOf(w, "tap");
        EXPECT_NEAR(tap.a, c.alpha, 1e-3) << c.frame;
        EXPECT_EQ(tap.r + tap.g + tap.b, 3);
    }
}

TEST(BallCourse, FirstTouchRevealsTheFourHoldersAndFadesThemInFromWhereTheLogoStopped) {
    TestWorld w(options("en", "2026-12-31", "tap@600"));
    w.runUntil(kTapFrame - 1);
    for (const char* name : kHolders) EXPECT_FALSE(active(w, name)) << name;
    w.step();
    EXPECT_FALSE(active(w, "Tap_Gameobject"));
    for (const char* name : kHolders) EXPECT_TRUE(active(w, name)) << name;
    EXPECT_TRUE(ballFields(w)["Go_For_First"]);
    // The fade is measured from the alpha actually found in the tap frame, so the tiny remainder
    // left by the splash fade does not add to the error.
    float first = colorOf(w, "create").a;
    EXPECT_NEAR(first, 0, 1e-5);
    for (int frame = kTapFrame + 1; frame <= kTapFrame + 101; ++frame) {
        w.step();
        // Fifty frames after the tap this expects first + 0.50, and in the last round first +
        // 1.01.
        float expected = first + 0.01f * float(frame - kTapFrame);
        for (const char* name : kRevealed) {
            Color c = colorOf(w, name);
            EXPECT_NEAR(c.a, expected, 1e-4) << name << " in frame " << frame;
            EXPECT_EQ(c.r + c.g + c.b, 3) << name;
        }
    }
    EXPECT_GE(colorOf(w, "create").a, 1);
    // The fade value goes on rising; the prompt stays hidden and the first start offers no rating.
    w.runUntil(kTapFrame + 150);
    // After 150 frames of 0.01 the alpha is about 1.5, so a value capped at 1 would fail here.
    EXPECT_GT(colorOf(w, "Exit").a, 1.4f);
    EXPECT_FALSE(active(w, "Tap_Gameobject"));
    EXPECT_FALSE(active(w, "Otziv_Okno"));
}

TEST(BallCourse, AdIsShownOnceInTheFirstFrameItHasLoaded) {
    struct Case {
        double readyAt;
        int frame;
    };
    // The frame is the load time times 60: 0.5 s gives 30, 2 s gives 120 and 8 s gives 480. The
    // first two fall within the splash, the last while the tap prompt is pulsing.
    const Case cases[] = {{0.5, 30}, {2, 120}, {8, 480}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.readyAt);
        auto o = options("en");
        o.adReadyAt = c.readyAt;
        TestWorld w(o);
        w.runUntil(700);
        auto& events = w.engine().events();
        // The loop below checks the frame only of events it finds, so without this count a missing
        // ad would pass unnoticed.
        ASSERT_EQ(events.count("ad.show"), 1);
        EXPECT_EQ(events.count("ad.load"), 1);
        for (auto& e : events.events()) {
            if (e.kind == "ad.show") {
                EXPECT_EQ(e.frame, c.frame);
            }
        }
        EXPECT_EQ(ballFields(w)["non"], 0);
        // The screen's course does not wait for the ad.
        EXPECT_TRUE(ballFields(w)["Camera_Ready"]);
    }
}

// The ad is still requested once; without a show, the field non keeps the 1 it had in the first
// frame.
TEST(BallCourse, AdThatNeverLoadsIsNeverShown) {
    TestWorld w(options("en"));
    w.runUntil(700);
    EXPECT_EQ(w.engine().events().count("ad.load"), 1);
    EXPECT_EQ(w.engine().events().count("ad.show"), 0);
    EXPECT_EQ(ballFields(w)["non"], 1);
}

TEST(BallCourse, BackKeyQuitsInEveryPhase) {
    struct Case {
        const char* phase;
        int frame;
    };
    // The tap at 600 comes only before the last case, so the earlier ones quit with the results
    // still hidden.
    const Case cases[] = {{"splash", 5}, {"fade", 200}, {"approach", 330}, {"ready", 450}, {"reveal", 650}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        TestWorld w(options("en", "2026-12-31", "tap@600,key@" + std::to_string(c.frame) + ":escape"));
        w.runUntil(800);
        EXPECT_TRUE(w.engine().app().quitRequested());
        // The run is allowed 800 frames but stops in the very frame of the key press.
        EXPECT_EQ(w.frame(), c.frame);
        ASSERT_EQ(w.engine().events().count("app.quit"), 1);
    }
}

TEST(BallCourse, ExitButtonQuitsWithoutStoringAnything) {
    TestWorld w(options("en", "2026-12-31", "tap@600,tap@650:Exit"));
    w.runUntil(800);
    EXPECT_TRUE(w.engine().app().quitRequested());
    // The tap on the button at 650 takes effect one frame later, unlike the Back key, which quits
    // in its own frame.
    EXPECT_EQ(w.frame(), 651);
    EXPECT_EQ(std::get<int>(stored(w.prefsFile(), "Perviy")), 1);
}

// The run the command line's check makes: French, the last day of 2026, one tap, a dump at 699.
TEST(BallCourse, FrenchRunShowsItsPredictionInTheDump) {
    auto o = options("fr", "2026-12-31", "tap@600");
    o.adReadyAt = 2;  // the settings' load delay
    TestWorld w(o);
    w.runUntil(699);
    platform::Json picture = platform::worldPicture(w.engine());
    const platform::Json& objects = picture["objects"];
    EXPECT_EQ(objects["tap"]["text"], "Touche l'écran");
    auto texts_fr = catalogue("texts_fr");
    // The entry drawn is not pinned, only that it comes from the French catalogue, so a different
    // draw does not break the test.
    EXPECT_NE(std::find(texts_fr.begin(), texts_fr.end(), objects["create"]["text"].get<std::string>()),
              texts_fr.end());
    EXPECT_EQ(objects["DATE"]["text"], "Aujourd'hui 31.12.2026. En ce jour, les étoiles disent:");
    EXPECT_EQ(objects["TOMORROW"]["text"], "Pour la prochaine prédiction, venez demain 01.01.2027");
    for (const char* name : kHolders) EXPECT_TRUE(objects[name]["active"].get<bool>()) << name;
    // The prediction on the screen must be the same text that the store holds.
    EXPECT_EQ(picture["prefs"]["Text"], objects["create"]["text"]);
    EXPECT_EQ(picture["controllers"]["Main Camera"]["Ball"]["Language"], "fr");
}

}  // namespace
