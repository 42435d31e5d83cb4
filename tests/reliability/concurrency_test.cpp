// Parallel starts on one store, and a store held locked by another process: every start runs
// on the file, agrees on one sentence, keeps damaged bytes, and never leaves half a record.
#ifdef SOOTH_BIN

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/sooth_runs.h"
#include "support/test_world.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Outcome;
using testing_support::readFile;
using testing_support::writeFile;
using testing_support::TempDir;

constexpr int kStarts = 10;
const std::string kDay = "2026-06-15", kShownDay = "15.06.2026";
const std::string kDayBefore = "2026-06-14";

// One Ball start on the store, its world dumped after frame 1; each start draws with its own seed,
// so that starts deciding on their own would show different sentences.
std::vector<std::string> startArgs(const std::string& prefs, const std::string& dump, const std::string& day,
                                   int seed) {
    return {"--headless",         "--scene",       "ball",  "--lang",   "en", "--today", day,   "--seed",
            std::to_string(seed), "--ad-ready-at", "never", "--frames", "3",  "--prefs", prefs, "--dump",
            "1:" + dump};
}

std::string repeatViewLine() {
    // The English repeat-view line, as the Ball screen writes it for "en".
    return "You already know the prediction for today " + kShownDay + ". It was like this:";
}

// The five entries of the record as the file holds them, read by a connection of the test's own.
std::map<std::string, std::string> storedRecord(const std::string& path) {
    std::map<std::string, std::string> out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db,
                               "SELECT key, coalesce(text_value, int_value) FROM prefs WHERE key IN "
                               "('Data', 'Index', 'Text', 'ForDate', 'ForTomo')",
                               -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW)
                out[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
                    reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

std::vector<std::string> setAside(const std::string& dir) {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir)) {
        std::string name = e.path().filename().string();
        if (name.find(".damaged-") != std::string::npos && !name.ends_with("-wal") && !name.ends_with("-shm"))
            out.push_back(e.path().string());
    }
    return out;
}

void writeRecordOfTheDayBefore(const std::string& path) {
    TempDir scratch;
    Outcome o = testing_support::runSooth(startArgs(path, scratch.file("d.json"), kDayBefore, 1));
    ASSERT_EQ(o.status, 0) << o.describe();
}

// ---- Ten starts let go at one moment.

struct Crowd {
    const char* name;
    std::function<void(const std::string& path)> prepare;  // leaves the store as the starts find it
    bool damaged;                                          // the starts find a damaged file
};
void PrintTo(const Crowd& c, std::ostream* os) { *os << c.name; }

class ParallelStarts : public ::testing::TestWithParam<Crowd> {};

TEST_P(ParallelStarts, AllUseTheFileAndShowOneSentence) {
    TempDir dir;
    std::string path = dir.file("prefs.sqlite3");
    GetParam().prepare(path);
    std::string before = fs::exists(path) ? readFile(path) : "";

    std::vector<std::vector<std::string>> starts;
    starts.reserve(kStarts);
    for (int i = 0; i < kStarts; ++i)
        starts.push_back(startArgs(path, dir.file("dump" + std::to_string(i) + ".json"), kDay, 100 + i));
    std::vector<Outcome> outcomes = testing_support::runSoothTogether(starts);

    std::set<std::string> sentences;
    int firstViews = 0, warnings = 0;
    for (int i = 0; i < kStarts; ++i) {
        const Outcome& o = outcomes[std::size_t(i)];
        ASSERT_TRUE(o.exited) << o.describe();
        EXPECT_EQ(o.status, 0) << o.describe();
        for (const std::string& w : o.warnings()) {
            ++warnings;
            EXPECT_EQ(w.find("in memory"), std::string::npos) << "start " << i << ": " << w;
        }
        std::string dump = dir.file("dump" + std::to_string(i) + ".json");
        sentences.insert(testing_support::dumpedText(dump, "create"));
        std::string date = testing_support::dumpedText(dump, "DATE");
        if (date == repeatViewLine()) continue;
        EXPECT_NE(date.find(kShownDay), std::string::npos) << date;
        ++firstViews;
    }
    // One start drew the day; every other one found its record and showed it again.
    EXPECT_EQ(sentences.size(), 1u);
    EXPECT_EQ(firstViews, 1);
    EXPECT_EQ(storedRecord(path)["Text"], *sentences.begin());
    if (GetParam().damaged) {
        // Set aside once, by one start, with the bytes as they were.
        EXPECT_EQ(warnings, 1);
        std::vector<std::string> aside = setAside(dir.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(readFile(aside[0]) == before);
    } else {
        EXPECT_EQ(warnings, 0);
        EXPECT_TRUE(setAside(dir.path()).empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Concurrency, ParallelStarts,
    ::testing::Values(Crowd{"FreshStore", [](const std::string&) {}, false},
                      Crowd{"StoreOfTheDayBefore", writeRecordOfTheDayBefore, false},
                      Crowd{"DamagedStore", [](const std::string& path) { writeFile(path, std::string(8192, '\x5a')); },
                            true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Another process holds the store's write lock for longer than a start may wait.

class HeldWriteLock : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = dir_.file("prefs.sqlite3");
        writeRecordOfTheDayBefore(path_);
        before_ = storedRecord(path_);
        ASSERT_EQ(before_.size(), 5u);
        ASSERT_EQ(sqlite3_open(path_.c_str(), &holder_), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(holder_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    void TearDown() override { sqlite3_close(holder_); }
    void release() { ASSERT_EQ(sqlite3_exec(holder_, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK); }

    TempDir dir_;
    std::string path_;
    std::map<std::string, std::string> before_;
    sqlite3* holder_ = nullptr;
};

// The start gives up waiting after a second or two; the bound here is generous, and the start
// that waited for every statement in turn took more than ten seconds.
constexpr int kStartLimitSeconds = 8;

TEST_F(HeldWriteLock, ANewDayIsShownFromMemoryAndTheRecordIsLeftWhole) {
    Outcome o =
        testing_support::runSooth(startArgs(path_, dir_.file("new.json"), kDay, 7), SOOTH_BIN, kStartLimitSeconds);
    ASSERT_TRUE(o.exited) << o.describe();
    EXPECT_EQ(o.status, 0) << o.describe();
    ASSERT_EQ(o.warnings().size(), 1u) << o.describe();
    EXPECT_NE(o.warnings()[0].find(path_ + " "), std::string::npos) << o.warnings()[0];
    EXPECT_NE(o.warnings()[0].find("in memory"), std::string::npos) << o.warnings()[0];
    EXPECT_NE(testing_support::dumpedText(dir_.file("new.json"), "DATE").find(kShownDay), std::string::npos);
    release();
    EXPECT_EQ(storedRecord(path_), before_);

    // Once the lock is gone the day is drawn and kept as usual.
    Outcome later = testing_support::runSooth(startArgs(path_, dir_.file("later.json"), kDay, 7));
    EXPECT_TRUE(later.warnings().empty()) << later.describe();
    EXPECT_EQ(storedRecord(path_)["Data"], kShownDay);
}

TEST_F(HeldWriteLock, TheSameDayShowsTheStoredSentence) {
    Outcome o = testing_support::runSooth(startArgs(path_, dir_.file("same.json"), kDayBefore, 7), SOOTH_BIN,
                                          kStartLimitSeconds);
    ASSERT_TRUE(o.exited) << o.describe();
    EXPECT_EQ(o.status, 0) << o.describe();
    EXPECT_LE(o.warnings().size(), 1u) << o.describe();
    EXPECT_EQ(testing_support::dumpedText(dir_.file("same.json"), "create"), before_["Text"]);
    release();
    EXPECT_EQ(storedRecord(path_), before_);
}

}  // namespace

#endif
