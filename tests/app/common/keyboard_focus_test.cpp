// Keyboard focus: Tab reaches the buttons a touch could press, Enter presses the focused one as
// that touch would, and without a focus Enter stays the touch at the stage's centre.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <tuple>
#include <vector>

#include "../ball/ball_support.h"
#include "../story/story_world.h"
#include "platform/ui.h"

namespace {

using platform::Button;
using platform::GameObject;
using platform::UIRect;
using testing_support::TempDir;
using testing_support::TestWorld;

// The first start stores that the screen was seen; the rating window is due from the next one.
void firstStart(const std::string& prefs) {
    auto o = ball_test::options("en", "2026-12-31", "tap@600");
    o.prefsFile = prefs;
    TestWorld w(o);
    w.runUntil(620);
}

// The interface button the focus ring goes around, found by its rectangle; "" without a ring,
// "world" for one around a world object.
std::string focused(TestWorld& w) {
    auto ring = w.engine().focusRing();
    if (!ring) return "";
    for (GameObject* o : w.scene().objects()) {
        auto* r = o->getComponent<UIRect>();
        if (!r || !o->getComponent<Button>()) continue;
        platform::ScreenRect s = r->screenRect(w.engine().screenWidth(), w.engine().screenHeight());
        if (s.x == ring->x && s.y == ring->y && s.w == ring->w && s.h == ring->h) return o->name();
    }
    return "world";
}

using Record = std::vector<std::tuple<int, std::string, std::string>>;

// Everything a run left behind: its events, frame by frame, and its store.
struct Outcome {
    Record events;
    std::map<std::string, platform::Preferences::Value> store;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

Outcome outcome(TestWorld& w) {
    Outcome o;
    for (const platform::Event& e : w.engine().events().events()) o.events.emplace_back(e.frame, e.kind, e.detail);
    o.store = w.engine().prefs().entries();
    return o;
}

Outcome storyRun(const std::string& input) {
    TestWorld w(story_test::storyScene(input));
    w.runUntil(1100);
    return outcome(w);
}

TEST(KeyboardFocus, TheStoryScreenIsFinishedByKeyboardAsByTouch) {
    TestWorld w(story_test::storyScene("key@20:space,key@440:tab,key@450:enter"));
    w.runUntil(439);
    EXPECT_EQ(focused(w), "");
    w.runUntil(440);
    // The sphere is a world object: the ring goes around its projection.
    EXPECT_EQ(focused(w), "world");
    w.runUntil(1100);
    EXPECT_TRUE(story_test::story(w).tapok);
    ASSERT_EQ(story_test::eventsOf(w, "button.click", "Sphere").size(), 1u);
    Outcome keys = outcome(w);
    EXPECT_EQ(keys, storyRun("key@20:space,tap@450:Sphere"));
    EXPECT_FALSE(keys.store.empty());
}

TEST(KeyboardFocus, TheRingSkipsTheSphereWhileItIgnoresPresses) {
    // At frame 330 the curtains are parting: a touch lands on the sphere's button, but the sphere
    // answers only once they are open.
    TestWorld touched(story_test::storyScene("key@20:space,tap@330:Sphere"));
    touched.runUntil(340);
    EXPECT_EQ(story_test::eventsOf(touched, "button.click", "Sphere").size(), 1u);
    EXPECT_FALSE(story_test::story(touched).ready);
    EXPECT_FALSE(story_test::story(touched).tapok);

    // Tab then passes the sphere by, and the exit button too: a touch would press it, but it has
    // not faded in yet. The ring reaches the sphere once it answers, and the exit button once the
    // reveal shows it.
    TestWorld w(story_test::storyScene("key@20:space,key@330:tab,key@440:tab,key@450:enter,key@1050:tab"));
    w.runUntil(330);
    EXPECT_EQ(focused(w), "");
    auto* exit = w.object("Exit_Butt").getComponent<UIRect>();
    platform::ScreenRect r = exit->screenRect(w.engine().screenWidth(), w.engine().screenHeight());
    EXPECT_EQ(w.scene().buttonAt(r.centerX(), r.centerY()), w.object("Exit_Butt").getComponent<Button>());
    w.runUntil(439);
    ASSERT_TRUE(story_test::story(w).ready);
    EXPECT_EQ(focused(w), "");
    w.runUntil(440);
    EXPECT_EQ(focused(w), "world");
    w.runUntil(1050);
    EXPECT_EQ(focused(w), "Exit_Butt");
}

TEST(KeyboardFocus, EnterWithoutAPressableFocusIsTheTouchAtTheCentre) {
    // Never focused: the prompt stays, the sphere above the centre untouched.
    Outcome plain = storyRun("key@20:space,key@450:enter");
    for (const auto& [frame, kind, detail] : plain.events) EXPECT_NE(kind, "button.click") << detail;
    // Focused on the Ball's rating window, which then closes: Enter touches the centre again, as
    // if no Tab had been pressed.
    TempDir dir;
    std::string prefs = dir.file("prefs.sqlite3");
    auto ballRun = [&](const std::string& tabs) {
        std::filesystem::remove(prefs);
        firstStart(prefs);
        auto o = ball_test::options("en", "2026-12-31", "tap@600" + tabs + ",tap@660:Otziv_Okno_Close,key@700:enter");
        o.prefsFile = prefs;
        TestWorld w(o);
        w.runUntil(699);
        EXPECT_EQ(focused(w), "");
        w.runUntil(800);
        return outcome(w);
    };
    EXPECT_EQ(ballRun(",key@645:tab"), ballRun(""));
}

TEST(KeyboardFocus, TheBallsRatingWindowIsAnsweredByKeyboardAsByTouch) {
    struct Case {
        const char* keys;  // from frame 645 on, one a frame, once the window is in place
        const char* button;
    };
    // Reading order: the close button in the window's top corner, then the five stars left to
    // right; Shift+Tab from nowhere starts at the last.
    const Case cases[] = {{"tab", "Otziv_Okno_Close"},
                          {"tab,tab", "Star1"},
                          {"tab,tab,tab,tab,tab", "Star4"},
                          {"shift+tab", "Star5"},
                          {"tab,shift+tab,shift+tab,shift+tab", "Star3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        std::string input = "tap@600";
        std::stringstream keys(c.keys);
        int frame = 645;
        for (std::string key; std::getline(keys, key, ',');) input += ",key@" + std::to_string(frame++) + ":" + key;
        auto run = [&](const std::string& script, bool checkFocus) {
            TempDir dir;
            std::string prefs = dir.file("prefs.sqlite3");
            firstStart(prefs);
            auto o = ball_test::options("en", "2026-12-31", script);
            o.prefsFile = prefs;
            TestWorld w(o);
            w.runUntil(654);
            if (checkFocus) {
                EXPECT_EQ(focused(w), c.button);
            }
            w.runUntil(760);
            return outcome(w);
        };
        Outcome byKeys = run(input + ",key@655:enter", true);
        Outcome byTouch = run(std::string("tap@600,tap@655:") + c.button, false);
        EXPECT_EQ(byKeys, byTouch);
        EXPECT_EQ(std::count(byKeys.events.begin(), byKeys.events.end(),
                             std::make_tuple(656, std::string("button.click"), std::string(c.button))),
                  1);
    }
}

}  // namespace
