// The day check on every installed screen, read from what the screen shows and stores: the first
// start of a day draws and stores it, a later start shows it again with the repeat-view line,
// another day draws an index other than the stored one, and a damaged record is drawn afresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/catalogue.h"
#include "common/language_files.h"
#include "day_view.h"
#include "platform/data_folder.h"
#include "platform/random.h"
#include "platform/screens.h"
#include "register.h"
#include "support/store_files.h"
#include "support/test_world.h"

namespace {

using testing_support::prefill;
using testing_support::stored;
using testing_support::TempDir;

// The English lines of 31.12.2026, which every screen shows.
const std::string kFirstView = "Today 31.12.2026. On this day the stars say:";
const std::string kRepeatView = "You already know the prediction for today 31.12.2026. It was like this:";
const std::string kComeBack = "For the next prediction, come tomorrow 01.01.2027";

// The three texts a start shows with its prediction.
struct Shown {
    std::string date, prediction, tomorrow;
};

// A language's rows as the screen's language files give them: the file naming the code has the
// row of a section, or else the default file.
struct LanguageRows {
    std::vector<std::string> sentences;
    std::string comeBack, repeatPrefix, repeatSuffix;
};

LanguageRows rowsOf(const std::string& screen, const std::string& code) {
    const platform::DataFolder data(SOOTH_DATA_DIR);
    const std::string folder = "catalogues/" + screen;
    const std::vector<app::LanguageFile> files = app::LanguageFile::loadFolder(data, folder + "/languages");
    auto sectionFor = [&](const std::string& name) -> const app::LanguageSection& {
        const app::LanguageSection* fallback = nullptr;
        for (const app::LanguageFile& file : files) {
            if (std::ranges::find(file.codes(), code) != file.codes().end())
                if (const app::LanguageSection* s = file.section(name)) return *s;
            if (file.isDefault()) fallback = file.section(name);
        }
        return *fallback;
    };
    const app::LanguageSection& first = sectionFor("first_view");
    const app::LanguageSection& repeat = sectionFor("repeat_view");
    return {
        app::loadCatalogue(data, folder + "/" + first.text("catalogue"), first.count("entries", 2), std::string::npos),
        first.text("come_back"), repeat.text("prefix"), repeat.text("suffix")};
}

std::vector<std::string> installedScreens() {
    std::set<std::string> screens = platform::installedScreens(SOOTH_DATA_DIR);
    return {screens.begin(), screens.end()};
}

class DayCheck : public ::testing::TestWithParam<std::string> {
protected:
    const std::string& screen() const { return GetParam(); }

    // One start-up on the store file, in the language, on the date (YYYY-MM-DD).
    Shown start(const std::string& lang, const std::string& today, std::uint64_t seed,
                const std::string& prefsFile) const {
        testing_support::WorldOptions o;
        o.scene = screen();
        o.lang = lang;
        o.today = today;
        o.seed = seed;
        o.prefsFile = prefsFile;
        testing_support::TestWorld w(o);
        w.step();
        runner::DayTextElements e =
            runner::boundDayTexts(w.scene(), testing_support::scenePath(screen()), app::appDayScreenRoles());
        return {e.date->text, e.prediction->text, e.tomorrow->text};
    }
    Shown start(const std::string& lang, const std::string& today, std::uint64_t seed = 1) const {
        return start(lang, today, seed, prefs);
    }

    int index() const { return std::get<int>(stored(prefs, "Index")); }
    std::string text(const std::string& key) const { return std::get<std::string>(stored(prefs, key)); }

    // The index the start-up draws first with this seed: on a record of yesterday whose index no
    // draw gives, the first draw is the one kept.
    int firstDraw(std::uint64_t seed) const {
        TempDir own;
        const std::string file = own.file("prefs.sqlite3");
        prefill(file, {{"Data", std::string("30.12.2026")}, {"Index", -1}});
        start("en", "2026-12-31", seed, file);
        return std::get<int>(stored(file, "Index"));
    }
    // A seed whose first draw is the index. The start-up draws from its catalogue after a few
    // draws of other things (a colour, say): how many is learned from three starts, and the seed
    // it gives is checked by one more, so that no screen's order of draws is written here.
    std::uint64_t seedWhoseFirstDraw(int index) const {
        const int count = int(rowsOf(screen(), "en").sentences.size());
        auto modelled = [count](std::uint64_t seed, int before) {
            platform::Random r(seed);
            for (int i = 0; i < before; ++i) r.range(0, 2);
            return r.range(0, count);
        };
        const int seen[] = {firstDraw(1), firstDraw(2), firstDraw(3)};
        for (int before = 0; before < 8; ++before) {
            if (modelled(1, before) != seen[0] || modelled(2, before) != seen[1] || modelled(3, before) != seen[2])
                continue;
            for (std::uint64_t seed = 1; seed < 100000; ++seed)
                if (modelled(seed, before) == index) {
                    EXPECT_EQ(firstDraw(seed), index) << "seed " << seed;
                    return seed;
                }
        }
        ADD_FAILURE() << "no seed found whose first draw is " << index;
        return 1;
    }
    // A seed whose first draw is not 0, the index of an absent entry: kept as it is drawn.
    std::uint64_t seedKeepingItsFirstDraw() const {
        std::uint64_t seed = 1;
        while (firstDraw(seed) == 0) ++seed;
        return seed;
    }

    TempDir dir;
    std::string prefs = dir.file("prefs.sqlite3");
};

// The first draw lands on 0, the index an absent entry reads as, so the draw has to draw again.
TEST_P(DayCheck, TheFirstStartEverStoresTheDayAndNeverKeepsIndexZero) {
    Shown run = start("en", "2026-12-31", seedWhoseFirstDraw(0));
    const int drawn = index();
    EXPECT_NE(drawn, 0);
    EXPECT_EQ(text("Data"), "31.12.2026");
    EXPECT_EQ(text("Text"), rowsOf(screen(), "en").sentences.at(std::size_t(drawn)));
    EXPECT_EQ(text("ForDate"), kFirstView);
    EXPECT_EQ(text("ForTomo"), kComeBack);
    EXPECT_EQ(run.prediction, text("Text"));
    EXPECT_EQ(run.date, kFirstView);
    EXPECT_EQ(run.tomorrow, kComeBack);
}

// Another seed would draw something else if a draw ran.
TEST_P(DayCheck, ASecondStartTheSameDayShowsTheStoredDayWithTheRepeatViewLine) {
    Shown first = start("en", "2026-12-31", 1);
    const int drawn = index();
    Shown second = start("en", "2026-12-31", 2);
    EXPECT_EQ(second.prediction, first.prediction);
    EXPECT_EQ(second.tomorrow, first.tomorrow);
    EXPECT_EQ(second.date, kRepeatView);
    EXPECT_EQ(index(), drawn);
    EXPECT_EQ(text("ForDate"), kFirstView);
}

// Any day other than the stored one draws, whatever the days' order; the same seed makes the
// new start-up's first draw hit the stored index, so the draw has to draw again.
TEST_P(DayCheck, AnotherDayDrawsAnIndexOtherThanTheStoredOne) {
    struct Case {
        const char* what;
        const char* before;
        const char* today;
        const char* dateText;
        const char* tomorrow;
    };
    const Case cases[] = {
        {"the next day", "2026-12-31", "2027-01-01", "01.01.2027", "02.01.2027"},
        {"the day after a stored day", "2026-12-30", "2026-12-31", "31.12.2026", "01.01.2027"},
        {"the clock set back", "2026-12-31", "2026-12-30", "30.12.2026", "31.12.2026"},
        {"the same day and month a year on", "2026-12-31", "2027-12-31", "31.12.2027", "01.01.2028"},
    };
    const std::vector<std::string> sentences = rowsOf(screen(), "en").sentences;
    const std::uint64_t seed = seedKeepingItsFirstDraw();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir own;
        const std::string file = own.file("prefs.sqlite3");
        start("en", c.before, seed, file);
        const int previous = std::get<int>(stored(file, "Index"));
        ASSERT_EQ(previous, firstDraw(seed));
        Shown next = start("en", c.today, seed, file);
        const int drawn = std::get<int>(stored(file, "Index"));
        EXPECT_NE(drawn, previous);
        EXPECT_EQ(std::get<std::string>(stored(file, "Data")), c.dateText);
        EXPECT_EQ(next.prediction, sentences.at(std::size_t(drawn)));
        EXPECT_EQ(next.date, std::string("Today ") + c.dateText + ". On this day the stars say:");
        EXPECT_EQ(next.tomorrow, std::string("For the next prediction, come tomorrow ") + c.tomorrow);
    }
}

TEST_P(DayCheck, AMalformedStoredDateLeadsToADraw) {
    prefill(prefs, {{"Data", std::string("2026-12-31")}, {"Index", 7}, {"Text", std::string("old")}});
    Shown run = start("en", "2026-12-31");
    EXPECT_EQ(text("Data"), "31.12.2026");
    EXPECT_NE(index(), 7);
    EXPECT_NE(run.prediction, "old");
    EXPECT_EQ(run.date, kFirstView);
}

// Today's record with its sentence empty, or without one, is drawn afresh and shown as a repeat.
TEST_P(DayCheck, TodaysRecordWithoutItsSentenceIsRepairedAndShownAsARepeat) {
    const std::vector<std::pair<std::string, platform::Preferences::Value>> empty = {
        {"Data", std::string("31.12.2026")}, {"Index", 5}, {"Text", std::string()}};
    const std::vector<std::pair<std::string, platform::Preferences::Value>> none = {{"Data", std::string("31.12.2026")},
                                                                                    {"Index", 5}};
    for (const auto* record : {&empty, &none}) {
        SCOPED_TRACE(record == &empty ? "empty sentence" : "no sentence");
        TempDir own;
        prefs = own.file("prefs.sqlite3");
        prefill(prefs, *record);
        Shown run = start("en", "2026-12-31");
        const int drawn = index();
        EXPECT_NE(drawn, 5);
        EXPECT_EQ(text("Data"), "31.12.2026");
        EXPECT_EQ(run.prediction, rowsOf(screen(), "en").sentences.at(std::size_t(drawn)));
        EXPECT_EQ(text("ForDate"), kFirstView);
        EXPECT_EQ(run.date, kRepeatView);
        EXPECT_EQ(run.tomorrow, kComeBack);
    }
}

TEST_P(DayCheck, ALanguageChangedDuringTheDayKeepsTheStoredLinesAndFollowsOnlyInTheRepeatLine) {
    Shown french = start("fr", "2026-12-31");
    EXPECT_EQ(french.prediction, rowsOf(screen(), "fr").sentences.at(std::size_t(index())));
    Shown german = start("de", "2026-12-31");
    EXPECT_EQ(german.prediction, french.prediction);
    const LanguageRows germanRows = rowsOf(screen(), "de");
    EXPECT_EQ(german.tomorrow, rowsOf(screen(), "fr").comeBack + "01.01.2027");
    EXPECT_EQ(german.date, germanRows.repeatPrefix + "31.12.2026" + germanRows.repeatSuffix);
    // The shipped screens speak both languages.
    if (screen() == "ball" || screen() == "story") {
        EXPECT_EQ(german.tomorrow, "Pour la prochaine prédiction, venez demain 01.01.2027");
        EXPECT_EQ(german.date, "Sie kennen bereits die Vorhersage für heute 31.12.2026. Es war so:");
    }
}

// The repeat-view line is the language's row of the screen's own table ("ar" has one on some
// screens only), around the stored day's sentence and come-back line of that language.
TEST_P(DayCheck, ASecondStartShowsTheRepeatViewRowOfItsLanguage) {
    for (const char* code : {"de", "ja", "uk", "hi", "in", "id", "ar"}) {
        SCOPED_TRACE(code);
        TempDir own;
        prefs = own.file("prefs.sqlite3");
        const LanguageRows rows = rowsOf(screen(), code);
        Shown first = start(code, "2026-12-31", 1);
        Shown second = start(code, "2026-12-31", 2);
        EXPECT_EQ(second.date, rows.repeatPrefix + "31.12.2026" + rows.repeatSuffix);
        EXPECT_EQ(second.prediction, first.prediction);
        EXPECT_EQ(second.prediction, rows.sentences.at(std::size_t(index())));
        EXPECT_EQ(second.tomorrow, rows.comeBack + "01.01.2027");
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, DayCheck, ::testing::ValuesIn(installedScreens()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
