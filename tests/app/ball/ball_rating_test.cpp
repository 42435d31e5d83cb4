// The rating window: offered from the second start, answered, dismissed, or left open.
#include "ball/ball.h"
#include "ball_support.h"

namespace {

using namespace ball_test;
using testing_support::TempDir;
using testing_support::TestWorld;

// Compared as a whole with the detail of the url.open event that four and five stars must raise.
const char* const kStorePage = "market://details?id=com.Quenlor.Tessavel";

// Each call is one start of the app. Starts given the same prefs path share nothing but that file,
// which is how these tests carry the rating state from one start to the next.
TestWorld startOn(const std::string& prefs, const std::string& input, const std::string& lang = "en") {
    auto o = options(lang, "2026-12-31", input);
    o.prefsFile = prefs;
    return TestWorld(o);
}

// The first start stores "Perviy" = 1; the window is due from the next one on.
void firstStart(const std::string& prefs) {
    // Frame 600 is well past the ready phase set in frame 382, so the tap starts the reveal. By
    // frame 620 a later start already shows the window, so its absence here means that it was not
    // offered.
    TestWorld w = startOn(prefs, "tap@600");
    w.runUntil(620);
    ASSERT_FALSE(active(w, "Otziv_Okno"));
    ASSERT_EQ(std::get<int>(stored(prefs, "Perviy")), 1);
}

// Plays three starts per star: one that stores 1, one that answers, and one that must stay quiet.
// Every star thanks the user and stores 2; only the fourth and fifth also open the store page.
TEST(BallRating, StarAnswersThankTheUserAndAreNeverAskedAgain) {
    struct Case {
        const char* star;
        bool opensStore;
    };
    const Case cases[] = {{"Star1", false}, {"Star2", false}, {"Star3", false}, {"Star4", true}, {"Star5", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.star);
        // A new folder for each star, since the 2 stored by one case would keep the window away in
        // the next.
        TempDir dir;
        std::string prefs = dir.file("prefs.sqlite3");
        firstStart(prefs);
        {
            TestWorld w = startOn(prefs, std::string("tap@600,tap@650:") + c.star, "fr");
            // Between the tap at 600 and the star at 650 the window still asks: question and stars
            // are visible, thanks and Ok button are not.
            w.runUntil(640);
            EXPECT_TRUE(active(w, "Otziv_Okno"));
            EXPECT_TRUE(active(w, "Otziv_Up"));
            EXPECT_TRUE(active(w, "Otziv_Okno_Stars"));
            EXPECT_FALSE(active(w, "Otziv_Otmena"));
            EXPECT_FALSE(active(w, "Otziv_Okno_Ok"));
            w.runUntil(651);
            EXPECT_FALSE(ballFields(w)["Okno_Star"]);
            // Written through at once: another connection sees it while the screen still runs.
            EXPECT_EQ(std::get<int>(stored(prefs, "Perviy")), 2);
            w.runUntil(700);
            EXPECT_TRUE(active(w, "Otziv_Okno"));
            for (const char* hidden : {"Otziv_Up", "Otziv_Down", "Otziv_Okno_Stars", "Otziv_Okno_Close"})
                EXPECT_FALSE(active(w, hidden)) << hidden;
            EXPECT_TRUE(active(w, "Otziv_Otmena"));
            EXPECT_TRUE(active(w, "Otziv_Okno_Ok"));
            EXPECT_EQ(w.text("Otziv_Otmena"), "Merci pour votre évaluation!");
            const auto& events = w.engine().events();
            // The count has to be checked by itself, because the loop below finds nothing to
            // compare when no event was raised.
            ASSERT_EQ(events.count("url.open"), c.opensStore ? 1 : 0);
            for (auto& e : events.events()) {
                if (e.kind == "url.open") {
                    EXPECT_EQ(e.detail, kStorePage);
                }
            }
        }
        TestWorld later = startOn(prefs, "tap@600");
        later.runUntil(700);
        EXPECT_FALSE(active(later, "Otziv_Okno"));
    }
}

TEST(BallRating, CloseButtonDismissesTheWindowForGood) {
    TempDir dir;
    std::string prefs = dir.file("prefs.sqlite3");
    firstStart(prefs);
    {
        TestWorld w = startOn(prefs, "tap@600,tap@650:Otziv_Okno_Close");
        w.runUntil(651);
        // Closing stores the same 2 as an answer does, so later starts do not tell the two apart.
        EXPECT_EQ(std::get<int>(stored(prefs, "Perviy")), 2);
        // The reveal goes on in every frame but no longer re-opens it.
        w.runUntil(750);
        EXPECT_FALSE(active(w, "Otziv_Okno"));
        EXPECT_EQ(w.engine().events().count("url.open"), 0);
    }
    TestWorld later = startOn(prefs, "tap@600");
    later.runUntil(700);
    EXPECT_FALSE(active(later, "Otziv_Okno"));
}

TEST(BallRating, ConfirmationButtonClosesTheWindowAfterAnAnswer) {
    TempDir dir;
    std::string prefs = dir.file("prefs.sqlite3");
    firstStart(prefs);
    // The order of the taps matters: Otziv_Okno_Ok is hidden until a star has been chosen, so
    // Star2 at 650 has to come before it at 670.
    TestWorld w = startOn(prefs, "tap@600,tap@650:Star2,tap@670:Otziv_Okno_Ok");
    w.runUntil(700);
    EXPECT_FALSE(active(w, "Otziv_Okno"));
    EXPECT_EQ(std::get<int>(stored(prefs, "Perviy")), 2);
}

TEST(BallRating, WindowStaysOpenAndIsReactivatedInEveryRevealFrame) {
    TempDir dir;
    std::string prefs = dir.file("prefs.sqlite3");
    firstStart(prefs);
    TestWorld w = startOn(prefs, "tap@600");
    w.runUntil(620);
    // Hidden from outside, with no answer given and 1 still stored; the very next step must show
    // it again.
    w.object("Otziv_Okno").setActive(false);
    w.step();
    EXPECT_TRUE(active(w, "Otziv_Okno"));
}

TEST(BallRating, QuittingWithTheWindowOpenAsksAgainNextStart) {
    TempDir dir;
    std::string prefs = dir.file("prefs.sqlite3");
    firstStart(prefs);
    {
        TestWorld w = startOn(prefs, "tap@600,key@650:escape");
        // The run is allowed up to frame 800 but must stop at the quit, with the frame count left
        // at 650.
        w.runUntil(800);
        EXPECT_TRUE(w.engine().app().quitRequested());
        EXPECT_EQ(w.frame(), 650);
    }
    // Quitting is neither an answer nor a dismissal, so the stored 1 stays and the window is due
    // again.
    EXPECT_EQ(std::get<int>(stored(prefs, "Perviy")), 1);
    TestWorld again = startOn(prefs, "tap@600");
    again.runUntil(620);
    EXPECT_TRUE(active(again, "Otziv_Okno"));
}

TEST(BallRating, AnyOtherStoredStateIsNotAskingAndIsKept) {
    // Only exactly 1 asks. The 0 also shows that a stored value is not taken for a missing one: it
    // is not replaced by the 1 of a first start.
    for (int value : {0, 2, 3, -1}) {
        SCOPED_TRACE(value);
        TempDir dir;
        std::string prefs = dir.file("prefs.sqlite3");
        prefill(prefs, {{"Perviy", value}});
        TestWorld w = startOn(prefs, "tap@600");
        w.runUntil(650);
        EXPECT_FALSE(active(w, "Otziv_Okno"));
        EXPECT_EQ(std::get<int>(stored(prefs, "Perviy")), value);
    }
}

}  // namespace
