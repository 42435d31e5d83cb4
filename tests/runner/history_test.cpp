// `sooth history`: the days drawn by starts of either screen, newest first, beside the record.
#ifdef SOOTH_BIN

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/prefs_store.h"
#include "support/sooth_runs.h"
#include "support/test_world.h"

namespace {

using nlohmann::json;
using testing_support::runSooth;

// The tests fill a preferences file by running the program itself, then compare what the history
// command prints with what the store held right after each draw. A start makes the day, a direct
// read of the store gives its index and sentence, and a second run lists the rows. The order
// matters: the store keeps one current record, so a draw has to be read before the next day
// replaces it. Other cases begin from a hand-made store, from no store at all, or from a bad
// option.
struct Start {
    std::string scene, lang, day;
};

// One start of the screen on its day: frame 0 runs the start-up that draws or restores the day.
void start(const std::string& prefs, const Start& s) {
    auto run = runSooth({"--headless", "--frames", "1", "--scene", s.scene, "--lang", s.lang, "--today", s.day,
                         "--ad-ready-at", "never", "--prefs", prefs});
    // A failed ASSERT here returns from this helper alone; the calling test goes on with its next
    // line.
    ASSERT_TRUE(run.exited && run.status == 0) << run.describe();
}

// Extra options go after the fixed ones. The check is an EXPECT because ASSERT can't be used in a
// function that returns a value.
json historyJson(const std::string& prefs, const std::vector<std::string>& more = {}) {
    std::vector<std::string> args = {"history", "--json", "--prefs", prefs};
    args.insert(args.end(), more.begin(), more.end());
    auto run = runSooth(args);
    EXPECT_TRUE(run.exited && run.status == 0) << run.describe();
    // With exceptions off, output that isn't JSON comes back as a discarded value, so the caller's
    // is_array check fails and the test doesn't throw.
    return json::parse(run.out, nullptr, false);
}

struct Drawn {
    int index;
    std::string sentence;
};

// Reads the current record straight from the store, so the expected values don't come from the
// command under test.
Drawn storedDraw(const std::string& prefs) {
    auto store = platform::openPreferences(prefs, [](const std::string&) {});
    return {store->getInt("Index"), store->getString("Text")};
}

TEST(History, ListsTheDaysOfStartsOnBothScreensNewestFirst) {
    // Each list gets its own store: ball alone, story alone, then both in turn over one file,
    // which shows that the screens share a history.
    const std::vector<std::vector<Start>> cases = {
        {{"ball", "en", "2026-05-04"}, {"ball", "fr", "2026-05-05"}, {"ball", "en", "2026-05-06"}},
        {{"story", "en", "2026-05-04"}, {"story", "hi", "2026-05-05"}, {"story", "en", "2026-05-06"}},
        {{"ball", "en", "2026-05-04"}, {"story", "ru", "2026-05-05"}, {"ball", "zh", "2026-05-06"}},
    };
    for (std::size_t c = 0; c < cases.size(); ++c) {
        SCOPED_TRACE("case " + std::to_string(c));
        testing_support::TempDir dir;
        const std::string prefs = dir.file("prefs.sqlite3");
        // Grows in step with the starts, so drawn[i] belongs to cases[c][i].
        std::vector<Drawn> drawn;
        for (const Start& s : cases[c]) {
            start(prefs, s);
            drawn.push_back(storedDraw(prefs));
            // A later start on the same day repeats the day and keeps its one line.
            start(prefs, s);
        }
        json rows = historyJson(prefs);
        ASSERT_TRUE(rows.is_array()) << rows;
        ASSERT_EQ(rows.size(), 3u) << rows;
        for (std::size_t i = 0; i < 3; ++i) {
            // The starts run oldest first and the rows newest first, so row 0 is matched with
            // start 2, 2026-05-06, and row 2 with start 0, 2026-05-04.
            const Start& s = cases[c][2 - i];
            const Drawn& d = drawn[2 - i];
            EXPECT_EQ(rows[i]["date"], s.day);
            EXPECT_EQ(rows[i]["screen"], s.scene);
            EXPECT_EQ(rows[i]["language"], s.lang);
            EXPECT_EQ(rows[i]["index"], d.index);
            EXPECT_EQ(rows[i]["sentence"], d.sentence);
            // Without this, an empty sentence on both sides would pass as equal.
            EXPECT_FALSE(d.sentence.empty());
        }
        // --days keeps the newest; the text form gives one line a day, the same order.
        json two = historyJson(prefs, {"--days", "2"});
        ASSERT_EQ(two.size(), 2u);
        EXPECT_EQ(two[0], rows[0]);
        EXPECT_EQ(two[1], rows[1]);
        auto text = runSooth({"history", "--prefs", prefs});
        ASSERT_EQ(text.status, 0) << text.describe();
        std::vector<std::string> lines;
        // Takes just the lines that end in a newline; a last line without one would be missing
        // from the count of three.
        for (std::size_t at = 0, nl; (nl = text.out.find('\n', at)) != std::string::npos; at = nl + 1)
            lines.push_back(text.out.substr(at, nl - at));
        ASSERT_EQ(lines.size(), 3u) << text.out;
        for (std::size_t i = 0; i < 3; ++i) {
            // rfind with position 0 can match at the start alone, so the line has to begin with
            // the date.
            EXPECT_EQ(lines[i].rfind(rows[i]["date"].get<std::string>(), 0), 0u) << lines[i];
            EXPECT_NE(lines[i].find(rows[i]["sentence"].get<std::string>()), std::string::npos) << lines[i];
        }
    }
}

// A store written before the history was kept: the five entries and "Perviy", nothing else.
void writeOlderStore(const std::string& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Each row fills one of the two value columns and leaves the other NULL: Index and Perviy are
    // numbers, the rest text.
    const char* sql =
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT);"
        "INSERT INTO prefs VALUES('Data', NULL, '03.05.2026'), ('Index', 5, NULL),"
        "('Text', NULL, 'An older sentence'), ('ForDate', NULL, 'Today 03.05.2026. On this day the stars say:'),"
        "('ForTomo', NULL, 'For the next prediction, come tomorrow 04.05.2026'), ('Perviy', 2, NULL);";
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST(History, AnOlderStoreGetsItsCurrentRecordAsTheFirstLineAndKeepsItsEntries) {
    // The stored 03.05.2026 is listed as 2026-05-03. Screen and language are empty because the
    // older entries don't hold them.
    const json olderLine = {
        {"date", "2026-05-03"}, {"screen", ""}, {"language", ""}, {"index", 5}, {"sentence", "An older sentence"}};
    // Whether the first thing to open the older store is sooth history or a start of a new day.
    for (bool historyFirst : {true, false}) {
        SCOPED_TRACE(historyFirst ? "history first" : "start first");
        testing_support::TempDir dir;
        const std::string prefs = dir.file("prefs.sqlite3");
        writeOlderStore(prefs);
        if (historyFirst) {
            json rows = historyJson(prefs);
            ASSERT_EQ(rows.size(), 1u) << rows;
            EXPECT_EQ(rows[0], olderLine);
            auto entries = platform::openPreferences(prefs, [](const std::string&) {})->entries();
            // Still the six keys written by hand: listing the history adds no entry of its own and
            // leaves Perviy at 2.
            EXPECT_EQ(entries.size(), 6u);
            EXPECT_EQ(entries.at("Text"), platform::Preferences::Value{std::string("An older sentence")});
            EXPECT_EQ(entries.at("Perviy"), platform::Preferences::Value{2});
        }
        // The day after the stored one, so this start draws anew and replaces the record. The
        // older sentence must already be in the history by then, or the second row would be lost.
        start(prefs, {"ball", "en", "2026-05-04"});
        json rows = historyJson(prefs);
        ASSERT_EQ(rows.size(), 2u) << rows;
        EXPECT_EQ(rows[0]["date"], "2026-05-04");
        EXPECT_EQ(rows[0]["sentence"], storedDraw(prefs).sentence);
        EXPECT_EQ(rows[1], olderLine);
    }
}

TEST(History, WithoutAStoreThereAreNoDaysAndNoStoreIsMade) {
    testing_support::TempDir dir;
    // The parent folder is missing too, so the last check catches a run that makes just the
    // folder.
    const std::string prefs = dir.file("sooth/prefs.sqlite3");
    EXPECT_EQ(historyJson(prefs), json::array());
    auto text = runSooth({"history", "--prefs", prefs});
    EXPECT_EQ(text.status, 0) << text.describe();
    EXPECT_EQ(text.out, "");
    EXPECT_EQ(text.err, "");
    EXPECT_FALSE(std::filesystem::exists(dir.file("sooth")));
}

TEST(History, ABadDaysValueIsOneLineAndStatusTwo) {
    testing_support::TempDir dir;
    // Zero, a negative, a word, a number with a tail, one too large and an empty value are each
    // refused.
    for (const char* days : {"0", "-1", "abc", "7x", "100001", ""}) {
        SCOPED_TRACE(days);
        auto run = runSooth({"history", "--days", days, "--prefs", dir.file("prefs.sqlite3")});
        EXPECT_TRUE(run.exited);
        EXPECT_EQ(run.status, 2);
        ASSERT_EQ(run.lines().size(), 1u) << run.err;
        EXPECT_NE(run.lines()[0].find("--days"), std::string::npos) << run.err;
    }
}

}  // namespace

#endif
