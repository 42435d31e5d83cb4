// The history's lines in the store as every release since the history began has kept them: a
// file of an earlier release reads the same, and a file this release makes or writes holds the
// table in the very shape an earlier release checks before it uses a store.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>
#include <vector>

#include "common/day_history.h"
#include "platform/prefs_store.h"
#include "support/temp_dir.h"

using app::HistoryRow;

namespace {

// The history's table as earlier releases made it.
const char* kEarlierTable =
    "CREATE TABLE history(date TEXT PRIMARY KEY NOT NULL, screen TEXT NOT NULL, language TEXT NOT NULL, "
    "idx INTEGER NOT NULL, sentence TEXT NOT NULL)";

// Runs the query over a connection of its own and returns the first column of each row as text, in
// the order the query gives. Opening read-only means a check can neither create nor change the
// file. The query must yield no NULL, because sqlite3_column_text gives a null pointer for one.
std::vector<std::string> column(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    std::vector<std::string> values;
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    // After a failed prepare st is null, so the step gives no SQLITE_ROW and the list stays empty.
    while (sqlite3_step(st) == SQLITE_ROW)
        values.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    // The statement goes first: sqlite3_close refuses with SQLITE_BUSY while one is still open.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return values;
}

}  // namespace

TEST(DayHistory, AStoreOfAnEarlierReleaseReadsTheSameAndKeepsItsTable) {
    testing_support::TempDir dir;
    const std::string path = dir.file("prefs.sqlite3");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // The three days differ in what is empty: the first has no screen or language, the last no
    // sentence and index 0.
    const std::string fixture = std::string(
                                    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, "
                                    "text_value TEXT);") +
                                kEarlierTable +
                                ";INSERT INTO history VALUES('2026-05-03', '', '', 5, 'From before the screens'),"
                                "('2026-05-04', 'ball', 'de', 12, 'Ein Satz'), ('2026-05-05', 'story', 'en', 0, '')";
    ASSERT_EQ(sqlite3_exec(db, fixture.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
    {
        // Whatever the store reports through this callback fails the test.
        auto prefs = platform::openPreferences(path, [](const std::string& w) { ADD_FAILURE() << w; });
        // Newest first, so the limit of 2 leaves out 2026-05-03.
        EXPECT_EQ(app::historyRows(*prefs, 2), (std::vector<HistoryRow>{{"2026-05-05", "story", "en", 0, ""},
                                                                        {"2026-05-04", "ball", "de", 12, "Ein Satz"}}));
        EXPECT_EQ(app::historyRow(*prefs, "2026-05-03"),
                  (HistoryRow{"2026-05-03", "", "", 5, "From before the screens"}));
        // The date is the primary key, so this second line for 2026-05-04 must replace the German
        // one rather than join it.
        app::putHistoryRow(*prefs, {"2026-05-04", "story", "fr", 3, "Une phrase"});
    }
    // SQLite keeps the text of the CREATE statement without the closing semicolon, so this
    // compares the table letter for letter, spaces included.
    EXPECT_EQ(column(path, "SELECT sql FROM sqlite_master WHERE name = 'history'"),
              std::vector<std::string>{kEarlierTable});
    // The empty screen and language of the oldest line show as three bars in a row.
    EXPECT_EQ(column(path,
                     "SELECT date || '|' || screen || '|' || language || '|' || idx || '|' || sentence "
                     "FROM history ORDER BY date"),
              (std::vector<std::string>{"2026-05-03|||5|From before the screens", "2026-05-04|story|fr|3|Une phrase",
                                        "2026-05-05|story|en|0|"}));
}

TEST(DayHistory, AFreshStoreMakesTheTableAsEarlierReleasesDid) {
    testing_support::TempDir dir;
    const std::string path = dir.file("prefs.sqlite3");
    // The store is a temporary that ends with this statement, so the line has to be in the file by
    // the time column opens it.
    app::putHistoryRow(*platform::openPreferences(path, [](const std::string&) {}),
                       {"2027-01-02", "ball", "en", 4, "A day"});
    EXPECT_EQ(column(path, "SELECT sql FROM sqlite_master WHERE name = 'history'"),
              std::vector<std::string>{kEarlierTable});
    // A second opening reads the line back from the file; a limit above the number of lines gives
    // just those there are.
    EXPECT_EQ(app::historyRows(*platform::openPreferences(path, [](const std::string&) {}), 5),
              (std::vector<HistoryRow>{{"2027-01-02", "ball", "en", 4, "A day"}}));
}
