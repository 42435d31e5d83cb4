// A day is drawn once and stays drawn: dates that go back and forth, and time-zone hops, show
// each day's first sentence again. The first-view line belongs to the window: a day drawn by
// `sooth today` still gets it at the window's first start that day.
#ifdef SOOTH_BIN

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "common/day_history.h"
#include "day_view.h"
#include "platform/prefs_store.h"
#include "support/sooth_runs.h"
#include "support/test_world.h"

namespace {

using testing_support::TempDir;

runner::DayTexts today(const std::string& scene, const std::string& prefs, const platform::Date& day) {
    runner::DayRequest request;
    request.scene = scene;
    request.lang = "en";
    request.prefs = prefs;
    request.today = day;
    return runner::readDay(request, {});
}

std::size_t historyLength(const std::string& prefs) {
    return app::historyRows(*platform::openPreferences(prefs, [](const std::string&) {}), 100).size();
}

std::string firstView(const std::string& date) { return "Today " + date + ". On this day the stars say:"; }
std::string repeatView(const std::string& date) {
    return "You already know the prediction for today " + date + ". It was like this:";
}

class DateWalk : public ::testing::TestWithParam<const char*> {};

TEST_P(DateWalk, BackAndForthDrawsEachDayOnce) {
    TempDir dir;
    const std::string prefs = dir.file("prefs.sqlite3");
    const platform::Date tenth{2027, 6, 10}, eleventh{2027, 6, 11};
    runner::DayTexts a = today(GetParam(), prefs, tenth);
    runner::DayTexts b = today(GetParam(), prefs, eleventh);
    runner::DayTexts back = today(GetParam(), prefs, tenth);
    runner::DayTexts forth = today(GetParam(), prefs, eleventh);
    // A new draw never repeats the last one, so the two days differ.
    EXPECT_NE(a.prediction, b.prediction);
    EXPECT_EQ(back.prediction, a.prediction);
    EXPECT_EQ(forth.prediction, b.prediction);
    EXPECT_EQ(a.date, firstView("10.06.2027"));
    EXPECT_EQ(back.date, repeatView("10.06.2027"));
    EXPECT_EQ(back.tomorrow, "For the next prediction, come tomorrow 11.06.2027");
    EXPECT_EQ(forth.date, repeatView("11.06.2027"));
    EXPECT_EQ(historyLength(prefs), 2u);
    // The record is still the last draw's, so the next new day draws an index other than its.
    EXPECT_EQ(std::get<std::string>(forth.record.at("Text")), b.prediction);
    runner::DayTexts next = today(GetParam(), prefs, platform::Date{2027, 6, 12});
    EXPECT_NE(next.prediction, b.prediction);
    EXPECT_EQ(historyLength(prefs), 3u);
}

INSTANTIATE_TEST_SUITE_P(Screens, DateWalk, ::testing::Values("ball", "story"));

// Honolulu and Kiritimati keep the same clock a day apart: a laptop flown between them sees the
// date jump back and forth. Each date shows one sentence however often it comes back.
TEST(TimeZoneHops, DrawNothingNewForADayAlreadyDrawn) {
    TempDir dir;
    const std::string prefs = dir.file("prefs.sqlite3");
    std::map<std::string, std::set<std::string>> sentencesByDate;
    for (const char* zone : {"HST10", "<+14>-14", "HST10", "<+14>-14", "HST10"}) {
        testing_support::Outcome o = testing_support::runSooth(
            {"today", "--lang", "en", "--prefs", prefs}, testing_support::soothBin(), 60, {std::string("TZ=") + zone});
        ASSERT_EQ(o.status, 0) << o.describe();
        std::vector<std::string> lines;
        for (std::size_t start = 0, end; (end = o.out.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(o.out.substr(start, end - start));
        ASSERT_EQ(lines.size(), 3u) << o.out;
        std::smatch date;
        ASSERT_TRUE(std::regex_search(lines[0], date, std::regex(R"(\d\d\.\d\d\.\d{4})"))) << lines[0];
        sentencesByDate[date.str()].insert(lines[1]);
    }
    // Two dates (three should the local midnight fall between the runs), one sentence each.
    for (const auto& [date, sentences] : sentencesByDate) EXPECT_EQ(sentences.size(), 1u) << date;
    EXPECT_LE(sentencesByDate.size(), 3u);
    EXPECT_EQ(historyLength(prefs), sentencesByDate.size());
}

// One window start, headless: the date line and the sentence it shows.
struct WindowShows {
    std::string date, sentence;
};
WindowShows windowStart(const std::string& prefs, const std::string& day, const std::string& dump) {
    testing_support::Outcome o =
        testing_support::runSooth({"--headless", "--scene", "ball", "--lang", "en", "--today", day, "--ad-ready-at",
                                   "never", "--frames", "2", "--prefs", prefs, "--dump", "1:" + dump});
    EXPECT_EQ(o.status, 0) << o.describe();
    return {testing_support::dumpedText(dump, "DATE"), testing_support::dumpedText(dump, "create")};
}

TEST(FirstView, BelongsToTheWindowsFirstStartOfTheDay) {
    struct Step {
        bool window;  // else `sooth today`
        bool first;   // shows the first-view line
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"today, window, window", {{false, true}, {true, true}, {true, false}}},
        {"window, today, window", {{true, true}, {false, false}, {true, false}}},
        {"today, today, window", {{false, true}, {false, false}, {true, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string prefs = dir.file("prefs.sqlite3");
        std::set<std::string> sentences;
        int n = 0;
        for (const Step& step : c.steps) {
            SCOPED_TRACE(n);
            std::string date, sentence;
            if (step.window) {
                WindowShows shown = windowStart(prefs, "2027-06-10", dir.file("dump" + std::to_string(n) + ".json"));
                date = shown.date, sentence = shown.sentence;
            } else {
                runner::DayTexts day = today("ball", prefs, platform::Date{2027, 6, 10});
                date = day.date, sentence = day.prediction;
            }
            EXPECT_EQ(date, step.first ? firstView("10.06.2027") : repeatView("10.06.2027"));
            sentences.insert(sentence);
            ++n;
        }
        EXPECT_EQ(sentences.size(), 1u);
        EXPECT_EQ(historyLength(prefs), 1u);
    }
}

}  // namespace

#endif
