// The store's tables beside its entries, shown with a table of the tests' own: rows kept by key
// across reopening, the greatest keys first, grouped with the entries by a transaction, kept in
// memory where the file cannot be written, and names checked before they reach the SQL.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/prefs_store.h"
#include "support/temp_dir.h"

using namespace platform;
using testing_support::TempDir;

namespace {

using Kind = StoreTable::Column::Kind;
// The hand-written CREATE TABLE further down repeats this table's name, key and columns, so a
// change here has to be made there too.
const StoreTable kTallies{"tallies", "name", {{"count", Kind::Integer}, {"note", Kind::Text}}};

// The fields carry no names and must follow the order of the columns in kTallies, count and then
// note.
StoreRow tally(const std::string& name, int count, const std::string& note) { return {name, {count, note}}; }

// The count is an upper limit: with three rows stored, 2 gives the two greatest keys and 10 gives
// all three.
std::vector<StoreRow> rowsOf(const Preferences& prefs, std::size_t count) {
    std::vector<StoreRow> rows;
    prefs.eachRow(kTallies, count, [&rows](const StoreRow& row) { rows.push_back(row); });
    return rows;
}

// The store goes out through prefs and the warnings come back as the result, so a test can check
// them in the same expression that opens the store.
std::vector<std::string> warningsOpening(const std::string& path, std::unique_ptr<Preferences>& prefs) {
    std::vector<std::string> warnings;
    prefs = openPreferences(path, [&warnings](const std::string& w) { warnings.push_back(w); });
    return warnings;
}

}  // namespace

TEST(StoreTables, RowsAreKeptByKeyAcrossReopeningAndTheGreatestKeysComeFirst) {
    TempDir dir;
    const std::string path = dir.file("prefs.sqlite3");
    {
        auto prefs = openPreferences(path, [](const std::string&) {});
        // The keys go in as b, a, c, so neither the order of writing nor its reverse matches the
        // c, b, a expected on reading.
        for (const StoreRow& row : {tally("b", 2, "second"), tally("a", 1, "first"), tally("c", 3, "third")})
            prefs->putRow(kTallies, row);
        // A key written again keeps one row, the newer one.
        prefs->putRow(kTallies, tally("a", 10, "first again"));
    }
    auto prefs = openPreferences(path, [](const std::string&) {});
    EXPECT_EQ(rowsOf(*prefs, 2), (std::vector<StoreRow>{tally("c", 3, "third"), tally("b", 2, "second")}));
    // Four writes leave three rows, because the second "a" replaced the first.
    EXPECT_EQ(rowsOf(*prefs, 10).size(), 3u);
    EXPECT_EQ(prefs->findRow(kTallies, "a"), tally("a", 10, "first again"));
    EXPECT_EQ(prefs->findRow(kTallies, "d"), std::nullopt);
}

TEST(StoreTables, ARolledBackTransactionLeavesNoRowOnAFileOrInMemory) {
    TempDir dir;
    for (bool onFile : {true, false}) {
        SCOPED_TRACE(onFile ? "file" : "memory");
        auto prefs =
            onFile ? openPreferences(dir.file("prefs.sqlite3"), [](const std::string&) {}) : preferencesInMemory();
        prefs->putRow(kTallies, tally("kept", 1, ""));
        {
            // Nothing commits the transaction, so the end of this block rolls it back. It covers
            // an entry, a new row and a changed row, and the checks after the block expect all
            // three undone, with "kept" back at 1 and an empty note.
            PreferencesTransaction tx(*prefs);
            prefs->setInt("Entry", 1);
            prefs->putRow(kTallies, tally("dropped", 2, ""));
            prefs->putRow(kTallies, tally("kept", 3, "changed"));
        }
        EXPECT_FALSE(prefs->hasKey("Entry"));
        EXPECT_EQ(rowsOf(*prefs, 10), (std::vector<StoreRow>{tally("kept", 1, "")}));
    }
}

TEST(StoreTables, AReadOnlyStoreShowsTheFilesRowsWithThisRunsNewOnesNewestFirst) {
    TempDir dir;
    const std::string path = dir.file("prefs.sqlite3");
    {
        auto prefs = openPreferences(path, [](const std::string&) {});
        // Dates written year first sort as text in the order of time, so the greatest key is also
        // the newest.
        prefs->putRow(kTallies, tally("2026-01-01", 1, "file"));
        prefs->putRow(kTallies, tally("2026-01-03", 3, "file"));
    }
    // Mode 0400 lets the owner read the file but not write it. The block above has already closed
    // the store that wrote the rows.
    ASSERT_EQ(::chmod(path.c_str(), 0400), 0);
    std::unique_ptr<Preferences> prefs;
    EXPECT_EQ(warningsOpening(path, prefs).size(), 1u);
    prefs->putRow(kTallies, tally("2026-01-02", 2, "memory"));
    prefs->putRow(kTallies, tally("2026-01-03", 30, "memory"));
    // The file's rows and those in memory are merged by key: the memory's 30 hides the file's 3
    // for 2026-01-03, and 2026-01-02 falls between two keys that are in the file.
    EXPECT_EQ(rowsOf(*prefs, 10),
              (std::vector<StoreRow>{tally("2026-01-03", 30, "memory"), tally("2026-01-02", 2, "memory"),
                                     tally("2026-01-01", 1, "file")}));
    EXPECT_EQ(prefs->findRow(kTallies, "2026-01-01"), tally("2026-01-01", 1, "file"));
}

TEST(StoreTables, AFileWithAnotherKeyedTableBesideTheEntriesIsKeptAsItIs) {
    TempDir dir;
    const std::string path = dir.file("prefs.sqlite3");
    // The file is built with SQLite directly, so the tallies table exists before the store first
    // opens it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT);"
                           "CREATE TABLE tallies(name TEXT PRIMARY KEY NOT NULL, count INTEGER NOT NULL, "
                           "note TEXT NOT NULL); INSERT INTO tallies VALUES('x', 7, 'made elsewhere')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    std::unique_ptr<Preferences> prefs;
    EXPECT_TRUE(warningsOpening(path, prefs).empty());
    EXPECT_EQ(prefs->findRow(kTallies, "x"), tally("x", 7, "made elsewhere"));
}

TEST(StoreTables, NamesThatAreNotPlainWordsAndRowsOfTheWrongWidthAreRefused) {
    auto prefs = preferencesInMemory();
    // One table for each reason to refuse: SQL inside the name, the name of the entries' own
    // table, a capital letter in the key column, and a quote in a column's name.
    const std::vector<StoreTable> refused = {
        {"tallies; DROP TABLE prefs", "name", {}},
        {"prefs", "name", {}},
        {"tallies", "Name", {}},
        {"tallies", "name", {{"count\"", Kind::Integer}}},
    };
    for (const StoreTable& table : refused) {
        SCOPED_TRACE(table.name + " / " + table.keyColumn);
        // The row has as many fields as the table has columns, so its width cannot be what causes
        // the exception.
        EXPECT_THROW(prefs->putRow(table, {"k", std::vector<StoreRow::Field>(table.columns.size(), 0)}),
                     std::logic_error);
        EXPECT_THROW(prefs->findRow(table, "k"), std::logic_error);
    }
    // Here the names are good and the width is wrong: one field for the two columns of kTallies.
    EXPECT_THROW(prefs->putRow(kTallies, {"k", {1}}), std::logic_error);
}
