// The stage as a screen reader is offered it: what shows, in reading order, with its names.
#include "platform/accessible_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "support/test_world.h"

using platform::AccessibleElement;
using platform::AccessibleView;
using testing_support::TempDir;
using testing_support::TestWorld;
using testing_support::WorldOptions;
using Role = AccessibleElement::Role;

namespace {

AccessibleView viewOf(TestWorld& w) {
    AccessibleView view;
    platform::describeStage(w.engine(), view);
    return view;
}

std::vector<std::string> names(const AccessibleView& v, Role role) {
    std::vector<std::string> out;
    for (const AccessibleElement& e : v.elements)
        if (e.role == role) out.push_back(e.name);
    return out;
}

WorldOptions options(const std::string& scene, const std::string& input) {
    WorldOptions o;
    o.scene = scene;
    o.today = "2026-12-24";
    o.input = input;
    return o;
}

}  // namespace

TEST(AccessibleView, BallRevealsItsLinesInReadingOrderAndAnnouncesSentenceThenDate) {
    TempDir dir;
    WorldOptions o = options("ball", "tap@500");
    o.prefsFile = dir.file("prefs.sqlite3");
    TestWorld w(o);
    w.runUntil(60);
    // The splash: its date, and no button yet.
    AccessibleView splash = viewOf(w);
    EXPECT_EQ(names(splash, Role::Label), std::vector<std::string>{w.text("Logo_Text")});
    EXPECT_TRUE(names(splash, Role::Button).empty());
    EXPECT_FALSE(splash.announcement);
    w.runUntil(650);
    AccessibleView v = viewOf(w);
    EXPECT_EQ(names(v, Role::Label), (std::vector<std::string>{w.text("DATE"), w.text("create"), w.text("TOMORROW")}));
    EXPECT_EQ(names(v, Role::Button), std::vector<std::string>{"Exit"});
    ASSERT_TRUE(v.announcement);
    EXPECT_EQ(*v.announcement, w.text("create") + "\n" + w.text("DATE"));
    EXPECT_FALSE(v.rightToLeft);
}

TEST(AccessibleView, TheRatingWindowIsADialogHoldingItsNamedButtonsInTheLanguagesDirection) {
    struct Case {
        const char* lang;
        std::vector<std::string> stars;  // in reading order
    };
    // Arabic has no Ball texts of its own: English names, read from the right.
    const Case cases[] = {
        {"en", {"1 star", "2 stars", "3 stars", "4 stars", "5 stars"}},
        {"ru", {"1 звезда", "2 звезды", "3 звезды", "4 звезды", "5 звёзд"}},
        {"ar", {"5 stars", "4 stars", "3 stars", "2 stars", "1 star"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        TempDir dir;
        WorldOptions o = options("ball", "tap@500");
        o.lang = c.lang;
        o.prefsFile = dir.file("prefs.sqlite3");
        // From the second start on, the rating window comes with the reveal.
        TestWorld(o).runUntil(1);
        TestWorld w(o);
        w.runUntil(650);
        AccessibleView v = viewOf(w);
        EXPECT_EQ(v.rightToLeft, std::string(c.lang) == "ar");
        auto dialog = std::find_if(v.elements.begin(), v.elements.end(),
                                   [](const AccessibleElement& e) { return e.role == Role::Dialog; });
        ASSERT_NE(dialog, v.elements.end());
        EXPECT_EQ(dialog->name, w.text("Otziv_Up"));
        int at = int(dialog - v.elements.begin());
        std::vector<std::string> held;
        for (const AccessibleElement& e : v.elements)
            if (e.parent == at && e.role == Role::Button) held.push_back(e.name);
        ASSERT_EQ(held.size(), 6u);  // the close cross, then the row of stars
        EXPECT_EQ(std::vector<std::string>(held.begin() + 1, held.end()), c.stars);
        // The exit button lies under the window's overlay: a touch cannot reach it.
        std::vector<std::string> all = names(v, Role::Button);
        EXPECT_EQ(std::count(all.begin(), all.end(), "Exit"), 0);
    }
}

TEST(AccessibleView, TransparentCoveredAndFocusedElementsOnTheStoryScreen) {
    // At the start the exit button and the lines are drawn fully transparent, and the sphere
    // would not answer a touch yet: none of them is there, and Tab finds no button to focus
    // either, though a touch would press the exit button.
    TestWorld start(options("story", "key@5:tab,tap@200,key@560:tab"));
    start.runUntil(10);
    AccessibleView v = viewOf(start);
    EXPECT_EQ(names(v, Role::Label), std::vector<std::string>{"Touch the screen"});
    EXPECT_TRUE(names(v, Role::Button).empty());
    EXPECT_EQ(start.engine().focusedButton(), nullptr);
    EXPECT_FALSE(start.engine().focusRing());
    // Once the covers have parted the sphere is offered; Tab puts the ring on it, and the
    // reader's focus with it.
    start.runUntil(561);
    v = viewOf(start);
    EXPECT_EQ(names(v, Role::Button), std::vector<std::string>{"Open the sphere"});
    auto sphere = std::find_if(v.elements.begin(), v.elements.end(),
                               [](const AccessibleElement& e) { return e.role == Role::Button; });
    ASSERT_NE(sphere, v.elements.end());
    EXPECT_TRUE(sphere->focused);
    // While the ad covers the screen, no button of the scene can be pressed: only the ad's.
    WorldOptions o = options("story", "");
    o.adReadyAt = 0;
    TestWorld ad(o);
    ad.runUntil(5);
    ASSERT_TRUE(ad.engine().ads().modalShown());
    EXPECT_EQ(names(viewOf(ad), Role::Button), (std::vector<std::string>{"Close", "Turn on"}));
}

// How the ad closed, or "" while it shows.
std::string adClosedBy(TestWorld& w) {
    for (const platform::Event& e : w.engine().events().events())
        if (e.kind == "ad.close") return e.detail;
    return "";
}

TEST(AccessibleView, TheHouseAdIsADialogOverTheSceneWhoseButtonsATouchAtTheirCentresPresses) {
    struct Case {
        const char* lang;
        std::vector<std::string> held;  // in reading order: the close cross, the words, the action
    };
    const Case cases[] = {
        {"en",
         {"Close", "A prediction every morning",
          "Turn on the morning notification and the day's prediction comes to you.", "Turn on"}},
        {"ar", {"إغلاق", "تنبؤ كل صباح", "فعّل إشعار الصباح ليصلك تنبؤ اليوم تلقائيًا.", "تفعيل"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        WorldOptions o = options("story", "key@8:tab");
        o.lang = c.lang;
        o.adReadyAt = 0;
        TestWorld w(o);
        w.runUntil(5);
        ASSERT_TRUE(w.engine().ads().modalShown());
        AccessibleView v = viewOf(w);
        // Nothing of the scene beneath: the dialog alone, holding all the rest.
        ASSERT_FALSE(v.elements.empty());
        EXPECT_EQ(v.elements[0].role, Role::Dialog);
        EXPECT_EQ(v.elements[0].name, c.held[1]);
        std::vector<std::string> held;
        for (std::size_t i = 1; i < v.elements.size(); ++i) {
            EXPECT_EQ(v.elements[i].parent, 0) << v.elements[i].name;
            held.push_back(v.elements[i].name);
        }
        EXPECT_EQ(held, c.held);
        EXPECT_EQ(names(v, Role::Button), (std::vector<std::string>{c.held[0], c.held[3]}));
        // Tab puts the ad's focus on its action, and the reader's with it.
        w.runUntil(9);
        v = viewOf(w);
        std::vector<std::string> focused;
        for (const AccessibleElement& e : v.elements)
            if (e.focused) focused.push_back(e.name);
        EXPECT_EQ(focused, std::vector<std::string>{c.held[3]});
        // A touch at each offered button's centre is that button's: the close cross closes the
        // ad, the action runs it; then the scene is read again.
        for (const auto& pressed : {std::pair{c.held[0], "button"}, std::pair{c.held[3], "open"}}) {
            const std::string& name = pressed.first;
            const char* how = pressed.second;
            SCOPED_TRACE(name);
            auto button = std::find_if(v.elements.begin(), v.elements.end(),
                                       [&](const AccessibleElement& e) { return e.name == name; });
            ASSERT_NE(button, v.elements.end());
            WorldOptions pressing = o;
            pressing.input =
                "tap@10:" + std::to_string(button->rect.centerX()) + "," + std::to_string(button->rect.centerY());
            TestWorld p(pressing);
            p.runUntil(12);
            EXPECT_EQ(adClosedBy(p), how);
            AccessibleView after = viewOf(p);
            EXPECT_TRUE(std::none_of(after.elements.begin(), after.elements.end(),
                                     [](const AccessibleElement& e) { return e.role == Role::Dialog; }));
            EXPECT_FALSE(names(after, Role::Label).empty());
        }
    }
}

TEST(AccessibleView, RightToLeftLanguagesByTheirCodes) {
    for (const char* code : {"ar", "he", "fa_IR", "ur-PK", "iw"})
        EXPECT_TRUE(platform::rightToLeftLanguage(code)) << code;
    for (const char* code : {"en", "ru", "arn", "", "zh_TW", "Error"})
        EXPECT_FALSE(platform::rightToLeftLanguage(code)) << code;
}
