// The day's prediction across starts: first start, same day, other days, repairs, language changes.
#include "ball/ball.h"
#include "ball_support.h"

namespace {

using namespace ball_test;
using testing_support::TempDir;
using testing_support::TestWorld;

// Runs the Ball screen several times on one preferences file, with a chosen language, date and
// random seed for each start, to pin down when the day's prediction is kept and when it is drawn
// anew. Each call of start creates a world, reveals the prediction with a tap, and returns what
// was on screen. The tests then compare that with the stored entries, read back through a separate
// connection. Some first put entries into the file with prefill, to begin from a record that a
// normal start would not leave.
std::string storedText(const std::string& file, const std::string& key) {
    return std::get<std::string>(stored(file, key));
}
// std::get throws when the entry holds the other type. A missing key reads as the string
// "<absent>", so an integer that was never stored fails the test here and does not pass for 0.
int storedInt(const std::string& file, const std::string& key) { return std::get<int>(stored(file, key)); }

// One start on the given store file, up to a frame after the first touch.
struct Shown {
    // Copies of what the screen showed, so they can be compared after the world is gone.
    std::string create, DATE, TOMORROW, tap;
    int MyIndex = 0;
    bool windowOpen = false;
};

// The world ends with this function, so the next start on the same file takes over only what was
// stored.
Shown start(const std::string& prefs, const std::string& lang, const std::string& today, std::uint64_t seed = 1) {
    auto o = options(lang, today, "tap@600", seed);
    o.prefsFile = prefs;
    TestWorld w(o);
    w.runUntil(610);
    // The values must stay in the order of Shown's members. The first four are all strings, so
    // swapping two of them would still compile and compare the wrong texts.
    return {w.text("create"), w.text("DATE"),           w.text("TOMORROW"),
            w.text("tap"),    ballFields(w)["MyIndex"], active(w, "Otziv_Okno")};
}

TEST(BallRecord, FirstStartEverStoresTodayAndNeverKeepsIndexZero) {
    TempDir dir;
    std::string prefs = dir.file("prefs.sqlite3");
    // The start-up's first draw lands on 0, the index an absent entry reads as.
    Shown run = start(prefs, "en", "2026-12-31", seedDrawingFirst(0, 90));
    int index = storedInt(prefs, "Index");
    // The first draw was aimed at 0, so any other stored value proves that the draw was repeated.
    // The screen's MyIndex must match the stored one, or the next start would refer to a different
    // sentence.
    EXPECT_NE(index, 0);
    EXPECT_EQ(run.MyIndex, index);
    EXPECT_EQ(storedText(prefs, "Data"), "31.12.2026");
    EXPECT_EQ(storedText(prefs, "Text"), catalogue("texts_en")[std::size_t(index)]);
    EXPECT_EQ(storedText(prefs, "ForDate"), "Today 31.12.2026. On this day the stars say:");
    EXPECT_EQ(storedText(prefs, "ForTomo"), "For the next prediction, come tomorrow 01.01.2027");
    EXPECT_EQ(storedInt(prefs, "Perviy"), 1);
    EXPECT_EQ(run.create, storedText(prefs, "Text"));
    EXPECT_EQ(run.DATE, storedText(prefs, "ForDate"));
    EXPECT_EQ(run.TOMORROW, storedText(prefs, "ForTomo"));
    EXPECT_FALSE(run.windowOpen);
}

TEST(BallRecord, SecondStartSameDayRepeatsTheSentenceWithTheRepeatViewLine) {
    TempDir dir;
    std::string prefs = dir.file("prefs.sqlite3");
    // The two starts use different seeds, 1 and 2, so that an equal sentence comes from the store
    // and not from an equal draw.
    Shown first = start(prefs, "en", "2026-12-31", 1);
    int index = storedInt(prefs, "Index");
    Shown second = start(prefs, "en", "2026-12-31", 2);
    EXPECT_EQ(second.create, first.create);
    EXPECT_EQ(second.TOMORROW, first.TOMORROW);
    EXPECT_EQ(second.DATE, "You already know the prediction for today 31.12.2026. It was like this:");
    EXPECT_EQ(storedInt(prefs, "Index"), index);
    // The repeat wording is only shown. The stored line keeps its first-view form, so it differs
    // from the DATE label of this start.
    EXPECT_EQ(storedText(prefs, "ForDate"), "Today 31.12.2026. On this day the stars say:");
    // The first start stored "Perviy" = 1, so the rating window is due on this one, even on the
    // same day.
    EXPECT_TRUE(second.windowOpen);
}

// Any "Data" other than today's date text leads to a new draw, whatever the day's order.
TEST(BallRecord, AnotherDayDrawsAnIndexOtherThanTheStoredOne) {
    struct Case {
        const char* what;
        const char* today;
        const char* dateText;
        const char* tomorrow;
    };
    // Besides moving forward, the rows go back a day and keep day and month while changing the
    // year. The last one shows that the year takes part in the comparison: 31.12.2026 and
    // 31.12.2027 are different days.
    const Case cases[] = {
        {"next day", "2027-01-01", "01.01.2027", "02.01.2027"},
        {"clock set back", "2026-12-30", "30.12.2026", "31.12.2026"},
        {"same day and month a year on", "2027-12-31", "31.12.2027", "01.01.2028"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        std::string prefs = dir.file("prefs.sqlite3");
        start(prefs, "en", "2026-12-31", 1);
        // Has to be read between the two starts, because the second one overwrites the entry. It
        // also feeds the seed search, for example seed 1's index becomes the wanted first draw out
        // of 90.
        int previous = storedInt(prefs, "Index");
        // The new start-up's first draw hits the stored index, so the draw has to draw again.
        Shown next = start(prefs, "en", c.today, seedDrawingFirst(previous, 90));
        int index = storedInt(prefs, "Index");
        EXPECT_NE(index, previous);
        EXPECT_EQ(storedText(prefs, "Data"), c.dateText);
        EXPECT_EQ(next.create, catalogue("texts_en")[std::size_t(index)]);
        EXPECT_EQ(next.DATE, std::string("Today ") + c.dateText + ". On this day the stars say:");
        EXPECT_EQ(next.TOMORROW, std::string("For the next prediction, come tomorrow ") + c.tomorrow);
    }
}

// The stored date is the right day in the wrong form: "2026-12-31" is not the text "31.12.2026",
// so the record counts as another day's. The new draw also avoids the stored index 7, as it does
// for a genuine earlier day.
TEST(BallRecord, MalformedStoredDateLeadsToADraw) {
    TempDir dir;
    std::string prefs = dir.file("prefs.sqlite3");
    prefill(prefs, {{"Data", std::string("2026-12-31")}, {"Index", 7}, {"Text", std::string("old")}});
    Shown run = start(prefs, "en", "2026-12-31");
    EXPECT_EQ(storedText(prefs, "Data"), "31.12.2026");
    EXPECT_NE(storedInt(prefs, "Index"), 7);
    EXPECT_NE(run.create, "old");
    EXPECT_EQ(run.DATE, "Today 31.12.2026. On this day the stars say:");
}

TEST(BallRecord, TodaysRecordWithoutItsSentenceIsRepairedAndShownAsARepeat) {
    TempDir dir;
    std::string prefs = dir.file("prefs.sqlite3");
    // The date matches today but the sentence is empty, and the come-back and date lines are
    // missing altogether. The start must fill all of them in.
    prefill(prefs, {{"Data", std::string("31.12.2026")}, {"Index", 5}, {"Text", std::string()}});
    Shown run = start(prefs, "en", "2026-12-31");
    int index = storedInt(prefs, "Index");
    // The old index is not reused to look the sentence up again; a new one is drawn that differs
    // from it.
    EXPECT_NE(index, 5);
    EXPECT_EQ(storedText(prefs, "Data"), "31.12.2026");
    EXPECT_EQ(run.create, catalogue("texts_en")[std::size_t(index)]);
    EXPECT_EQ(storedText(prefs, "ForDate"), "Today 31.12.2026. On this day the stars say:");
    // The stored date was already today's when the screen started, so the label takes the repeat
    // wording, although the sentence is new and ForDate was written in the first-view form.
    EXPECT_EQ(run.DATE, "You already know the prediction for today 31.12.2026. It was like this:");
    EXPECT_EQ(run.TOMORROW, "For the next prediction, come tomorrow 01.01.2027");
}

// Sentence and come-back line are stored as finished texts, so they stay French on the German
// start. The repeat line and the interface labels are made from the current language and turn
// German.
TEST(BallRecord, LanguageChangedDuringTheDayKeepsTheStoredTextsAndFollowsOnlyInTheRepeatLine) {
    TempDir dir;
    std::string prefs = dir.file("prefs.sqlite3");
    Shown french = start(prefs, "fr", "2026-12-31");
    auto texts_fr = catalogue("texts_fr");
    EXPECT_EQ(french.create, texts_fr[std::size_t(storedInt(prefs, "Index"))]);
    Shown german = start(prefs, "de", "2026-12-31");
    EXPECT_EQ(german.create, french.create);
    EXPECT_EQ(german.TOMORROW, "Pour la prochaine prédiction, venez demain 01.01.2027");
    EXPECT_EQ(german.DATE, "Sie kennen bereits die Vorhersage für heute 31.12.2026. Es war so:");
    EXPECT_EQ(german.tap, "Berühre den Bildschirm");
}

TEST(BallRecord, RepeatViewLineFollowsTheTableOfItsOwn) {
    struct Case {
        const char* lang;
        const char* line;
    };
    // The rows pick codes where this table differs from the others: "de" and "ja" have a line of
    // their own here, though their first view is in English.
    const Case cases[] = {
        {"de", "Sie kennen bereits die Vorhersage für heute 31.12.2026. Es war so:"},
        {"ja", "あなたはすでに今日の予測を知っています 31.12.2026. それはこのようだった："},
        {"uk", "Вы уже узнали предсказание на сегодня 31.12.2026. Оно звучало так:"},
        {"hi", "आप पहले से ही आज के लिए भविष्यवाणी पता 31.12.2026 यह इस तरह था"},
        {"in", "Anda sudah tahu prediksi hari ini 31.12.2026. Itu seperti ini"},
        {"id", "You already know the prediction for today 31.12.2026. It was like this:"},
        // The Story screen's extra row is not the Ball screen's.
        {"ar", "You already know the prediction for today 31.12.2026. It was like this:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        TempDir dir;
        std::string prefs = dir.file("prefs.sqlite3");
        // The result is dropped on purpose. This start only writes today's record, without which
        // the next one would show the first-view line.
        start(prefs, c.lang, "2026-12-31");
        EXPECT_EQ(start(prefs, c.lang, "2026-12-31").DATE, c.line);
    }
}

}  // namespace
