// Stores that are sound but unusual: touched by SQLite tools, made read-only by their owner,
// or ours in name only. The program keeps what is ours, sets aside what is not, and never
// changes what its owner chose.
#ifdef SOOTH_BIN

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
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

const std::string kDay = "2026-03-03", kShownDay = "03.03.2026";

Outcome startOn(const std::string& prefs, const std::string& dump) {
    return testing_support::runSooth({"--headless", "--scene", "ball", "--lang", "en", "--today", kDay, "--seed", "3",
                                      "--ad-ready-at", "never", "--frames", "3", "--prefs", prefs, "--dump",
                                      "1:" + dump});
}

std::string repeatViewLine() {
    // The English repeat-view line, as the Ball screen writes it for "en".
    return "You already know the prediction for today " + kShownDay + ". It was like this:";
}

// A store the program wrote itself, holding today's record.
void writeStoreOfToday(const std::string& path) {
    TempDir scratch;
    ASSERT_EQ(startOn(path, scratch.file("d.json")).status, 0);
}

void runSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    std::string message = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Today's record moved into a table of another definition, the rest of sql run after it.
void storeOfTodayReshaped(const std::string& path, const std::string& table, const std::string& sql = "") {
    writeStoreOfToday(path);
    runSql(path, "PRAGMA journal_mode=DELETE; ALTER TABLE prefs RENAME TO old; " + table +
                     "; INSERT INTO prefs SELECT * FROM old; DROP TABLE old; " + sql);
}

// One integer a query gives.
long long queryNumber(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_stmt* st = nullptr;
    long long value = -1;
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        value = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return value;
}

// Today's store whose key index has lost every entry while the table keeps them: the quick check
// passes it, lookups by key find nothing.
void storeOfTodayWithAnEmptyKeyIndex(const std::string& path) {
    writeStoreOfToday(path);
    runSql(path, "PRAGMA journal_mode=DELETE");
    long long root = queryNumber(path, "SELECT rootpage FROM sqlite_schema WHERE name = 'sqlite_autoindex_prefs_1'");
    long long pageSize = queryNumber(path, "PRAGMA page_size");
    ASSERT_GT(root, 1);
    ASSERT_GE(pageSize, 512);
    std::string bytes = readFile(path);
    // An empty leaf page of an index: its type, no cells, content starting at the page's end.
    std::string page(std::size_t(pageSize), '\0');
    page[0] = '\x0a';
    page[5] = char((pageSize >> 8) & 0xff), page[6] = char(pageSize & 0xff);
    bytes.replace(std::size_t((root - 1) * pageSize), page.size(), page);
    writeFile(path, bytes);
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

enum class Verdict {
    Kept,      // used as it is: today's record shown again
    SetAside,  // not ours: moved aside untouched, a fresh store draws the day
};

struct OddStore {
    const char* name;
    std::function<std::string(const TempDir&)> make;  // returns the store path
    Verdict verdict;
    const char* warning;  // what the one warning says, or nullptr for none
};
void PrintTo(const OddStore& s, std::ostream* os) { *os << s.name; }

class OddStores : public ::testing::TestWithParam<OddStore> {};

TEST_P(OddStores, AreJudgedByWhatMatters) {
    TempDir dir;
    std::string path = GetParam().make(dir);
    std::string before = readFile(path);

    Outcome o = startOn(path, dir.file("run.json"));
    ASSERT_TRUE(o.exited) << o.describe();
    EXPECT_EQ(o.status, 0) << o.describe();
    std::vector<std::string> warnings = o.warnings();
    if (GetParam().warning) {
        ASSERT_EQ(warnings.size(), 1u) << o.describe();
        EXPECT_NE(warnings[0].find(GetParam().warning), std::string::npos) << warnings[0];
    } else {
        EXPECT_TRUE(warnings.empty()) << o.describe();
    }
    std::string date = testing_support::dumpedText(dir.file("run.json"), "DATE");
    std::vector<std::string> aside = setAside(dir.path());
    if (GetParam().verdict == Verdict::Kept) {
        EXPECT_EQ(date, repeatViewLine());
        EXPECT_TRUE(aside.empty());
    } else {
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(readFile(aside[0]) == before);
        EXPECT_LE(fs::path(aside[0]).filename().string().size() + 4, std::size_t(NAME_MAX));
        EXPECT_NE(date, repeatViewLine());
        EXPECT_NE(date.find(kShownDay), std::string::npos) << date;
        // The fresh store keeps the day.
        Outcome next = startOn(path, dir.file("next.json"));
        EXPECT_TRUE(next.warnings().empty()) << next.describe();
        EXPECT_EQ(testing_support::dumpedText(dir.file("next.json"), "DATE"), repeatViewLine());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stores, OddStores,
    ::testing::Values(
        // ANALYZE adds SQLite's own sqlite_stat tables.
        OddStore{"Analyzed",
                 [](const TempDir& d) {
                     writeStoreOfToday(d.file("prefs.sqlite3"));
                     runSql(d.file("prefs.sqlite3"), "ANALYZE");
                     return d.file("prefs.sqlite3");
                 },
                 Verdict::Kept, nullptr},
        // A primary key on a text column lets SQLite keep a NULL key.
        OddStore{"NullKey",
                 [](const TempDir& d) {
                     storeOfTodayReshaped(
                         d.file("prefs.sqlite3"),
                         "CREATE TABLE prefs(key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT)",
                         "INSERT INTO prefs VALUES(NULL, 1, NULL)");
                     return d.file("prefs.sqlite3");
                 },
                 Verdict::Kept, "1 entry without a key"},
        OddStore{"NoPrimaryKey",
                 [](const TempDir& d) {
                     storeOfTodayReshaped(d.file("prefs.sqlite3"),
                                          "CREATE TABLE prefs(key TEXT, int_value INTEGER, text_value TEXT)");
                     return d.file("prefs.sqlite3");
                 },
                 Verdict::SetAside, "is damaged"},
        OddStore{"View",
                 [](const TempDir& d) {
                     writeStoreOfToday(d.file("prefs.sqlite3"));
                     runSql(d.file("prefs.sqlite3"),
                            "PRAGMA journal_mode=DELETE; ALTER TABLE prefs RENAME TO entries; "
                            "CREATE VIEW prefs AS SELECT * FROM entries");
                     return d.file("prefs.sqlite3");
                 },
                 Verdict::SetAside, "is damaged"},
        OddStore{"TriggerThatRefusesWrites",
                 [](const TempDir& d) {
                     writeStoreOfToday(d.file("prefs.sqlite3"));
                     runSql(d.file("prefs.sqlite3"),
                            "CREATE TRIGGER frozen BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'frozen'); END");
                     return d.file("prefs.sqlite3");
                 },
                 Verdict::SetAside, "is damaged"},
        // Found by the store fuzzer: the day's entries were looked for in vain and written again beside them.
        OddStore{"KeyIndexOutOfStepWithItsTable",
                 [](const TempDir& d) {
                     storeOfTodayWithAnEmptyKeyIndex(d.file("prefs.sqlite3"));
                     return d.file("prefs.sqlite3");
                 },
                 Verdict::SetAside, "fails the integrity check"},
        // A damaged file whose name leaves no room for the aside suffix.
        OddStore{"DamagedWithALongName",
                 [](const TempDir& d) {
                     std::string path = d.file(std::string(240, 'p'));
                     writeFile(path, std::string(4096, '\x7f'));
                     return path;
                 },
                 Verdict::SetAside, "is damaged"}),
    [](const auto& info) { return std::string(info.param.name); });

// The owner made the store read-only: it is shown, left exactly as it is, and never made writable.
TEST(ReadOnlyStore, IsShownAndLeftAsItsOwnerMadeIt) {
    TempDir dir;
    std::string path = dir.file("prefs.sqlite3");
    writeStoreOfToday(path);
    ASSERT_EQ(::chmod(path.c_str(), 0400), 0);
    std::string before = readFile(path);

    Outcome o = startOn(path, dir.file("run.json"));
    ASSERT_TRUE(o.exited) << o.describe();
    EXPECT_EQ(o.status, 0) << o.describe();
    ASSERT_EQ(o.warnings().size(), 1u) << o.describe();
    EXPECT_NE(o.warnings()[0].find("read-only"), std::string::npos) << o.warnings()[0];
    EXPECT_EQ(testing_support::dumpedText(dir.file("run.json"), "DATE"), repeatViewLine());
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0400u);
    EXPECT_TRUE(readFile(path) == before);
    EXPECT_FALSE(fs::exists(path + "-shm"));
    EXPECT_FALSE(fs::exists(path + "-wal"));

    // Writable again, it is the store as before.
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    Outcome again = startOn(path, dir.file("again.json"));
    EXPECT_TRUE(again.warnings().empty()) << again.describe();
    EXPECT_EQ(testing_support::dumpedText(dir.file("again.json"), "DATE"), repeatViewLine());
}

}  // namespace

#endif
