// Killing the program at random moments of its start-up never leaves a half-written day, nor a
// day without its history line or a line without its day.
#ifdef SOOTH_BIN

#include <gtest/gtest.h>
#include <csignal>

#include <chrono>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "common/catalogue.h"
#include "common/day_history.h"
#include "platform/assets.h"
#include "platform/date.h"
#include "platform/prefs_store.h"
#include "support/harness/switches.h"
#include "support/sooth_runs.h"
#include "support/test_world.h"

namespace {

using platform::Date;

struct KillOutcome {
    int kills = 0;
    int halfRecords = 0;
    int historyMismatches = 0;  // a drawn day without its line, or a line without its day
    int perviyBackwards = 0;
};

// A start of the harness on prefs, a new day each time. A pause after each store write widens
// the windows between the record's writes.
testing_support::Process startSooth(const std::string& prefs, const Date& day, bool withTransactions) {
    char today[16];
    std::snprintf(today, sizeof today, "%04d-%02d-%02d", day.year, day.month, day.day);
    std::vector<std::string> env = {std::string(harness::kWritePauseMs) + "=3"};
    if (!withTransactions) env.push_back(std::string(harness::kNoTransactions) + "=1");
    return testing_support::Process(
        testing_support::soothCommand({"--headless", "--scene", "ball", "--lang", "en", "--frames", "100000",
                                       "--ad-ready-at", "never", "--today", today, "--prefs", prefs},
                                      testing_support::harnessBin(), 60, env));
}

// Whether the five entries of the record belong to one draw of the English catalogue.
bool wholeRecord(platform::Preferences& p, const std::vector<std::string>& texts_en) {
    if (!p.hasKey("Data")) return !p.hasKey("Index") && !p.hasKey("Text");
    std::string data = p.getString("Data");
    int index = p.getInt("Index");
    if (index < 0 || index >= int(texts_en.size())) return false;
    if (p.getString("Text") != texts_en[index]) return false;
    if (p.getString("ForDate") != "Today " + data + ". On this day the stars say:") return false;
    // Data is "dd.MM.yyyy": the come-back line names the day after it.
    Date d{std::stoi(data.substr(6)), std::stoi(data.substr(3, 2)), std::stoi(data.substr(0, 2))};
    return p.getString("ForTomo") == "For the next prediction, come tomorrow " + d.plusDays(1).format();
}

// "dd.MM.yyyy" as the history's YYYY-MM-DD.
std::string isoOf(const std::string& dateText) {
    return dateText.substr(6, 4) + "-" + dateText.substr(3, 2) + "-" + dateText.substr(0, 2);
}

// Whether the history holds a line for exactly the days whose record was kept (each run is a new
// day, so those are the "Data" values seen after the runs), the newest one the record itself.
bool historyMatches(platform::Preferences& p, const std::set<std::string>& daysKept) {
    std::vector<app::HistoryRow> rows = app::historyRows(p, 100000);
    std::set<std::string> dates;
    for (const auto& r : rows) dates.insert(r.date);
    if (dates != daysKept) return false;
    if (rows.empty()) return true;
    const app::HistoryRow& newest = rows.front();
    return newest.date == isoOf(p.getString("Data")) && newest.index == p.getInt("Index") &&
           newest.sentence == p.getString("Text") && newest.screen == "ball" && newest.language == "en";
}

KillOutcome killRepeatedly(int runs, bool withTransactions, unsigned seed) {
    testing_support::TempDir dir;
    std::string prefs = dir.file("prefs.sqlite3");
    auto texts_en = app::loadCatalogue(platform::DataFolder(SOOTH_DATA_DIR), "catalogues/ball/texts_en.txt", 90, 108);
    std::mt19937 rng(seed);
    KillOutcome out;
    int lastPerviy = 0;
    std::set<std::string> daysKept;
    Date day{2026, 1, 1};
    for (int i = 0; i < runs; ++i) {
        day = day.plusDays(1);
        testing_support::Process child = startSooth(prefs, day, withTransactions);
        // One kill in five lands anywhere in the first milliseconds; the others in the stretch
        // where the store is written, whatever the speed of this machine.
        if (std::uniform_int_distribution<int>(0, 4)(rng) == 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 30000)(rng)));
        } else {
            // Its ad request went out: the start-up step just before the rating state and the
            // day check write to the store.
            child.waitForError("ad.load");
            std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 25000)(rng)));
        }
        child.kill(SIGKILL);
        if (child.finish().signal == SIGKILL) ++out.kills;
        auto store = platform::openPreferences(prefs, [](const std::string&) {});
        bool whole = wholeRecord(*store, texts_en);
        if (!whole) ++out.halfRecords;
        if (whole && store->hasKey("Data")) daysKept.insert(isoOf(store->getString("Data")));
        if (!historyMatches(*store, daysKept)) ++out.historyMismatches;
        int perviy = store->getInt("Perviy");
        if (perviy < lastPerviy) ++out.perviyBackwards;
        lastPerviy = perviy;
    }
    return out;
}

TEST(DayRecordKill, EveryKillLeavesAWholeRecord) {
    KillOutcome o = killRepeatedly(320, true, 20261223);
    EXPECT_GE(o.kills, 300);
    EXPECT_EQ(o.halfRecords, 0);
    EXPECT_EQ(o.historyMismatches, 0);
    EXPECT_EQ(o.perviyBackwards, 0);
}

// The same kills without the transaction do find half records: the test has teeth.
TEST(DayRecordKill, WithoutTheTransactionHalfRecordsAppear) {
    KillOutcome o = killRepeatedly(150, false, 7);
    EXPECT_GT(o.halfRecords, 0);
    EXPECT_GT(o.historyMismatches, 0);
}

}  // namespace

#endif
