// The SQLite preference store: values, transactions, durability across a killed process, and
// files it cannot trust or cannot use.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <csignal>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "sqlite_prefs.h"
#include "support/process_runner.h"
#include "support/test_world.h"

using namespace platform;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

// A store together with the warning lines it has handed to its callback, so that a test can check
// the count and wording of the warnings as well as the values.
struct Opened {
    std::unique_ptr<SqlitePreferences> prefs;
    std::vector<std::string> warnings;
};

Opened openAt(const std::string& path) {
    Opened o;
    o.prefs = SqlitePreferences::open(path, [&w = o.warnings](const std::string& line) { w.push_back(line); });
    return o;
}

// Names only, without the folder and without descending into subfolders. They are sorted because
// directory_iterator gives no fixed order.
std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Binary mode keeps the bytes as they are. A file that can't be opened also reads as an empty
// string, so where absence matters the caller checks fs::exists first.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces whatever the file held. The stream is a temporary that closes at the end of the
// statement, so the bytes are handed to the system before a store opens the path. Zero bytes
// inside the string are written too.
void writeAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The inner block closes the first store, so the checks after it read what reached the file and
// not what an open connection remembers.
TEST(Prefs, KeepsIntsAndTextsAcrossReopening) {
    TempDir dir;
    std::string path = dir.file("prefs.sqlite3");
    {
        Opened o = openAt(path);
        o.prefs->setInt("Index", 7);
        // The smallest 32-bit int, written as a difference because 2147483648 alone does not fit
        // an int before the minus is applied.
        o.prefs->setInt("Negative", -2147483647 - 1);
        // Quotes, a semicolon and SQL words must come back as plain text, which fails if a value
        // is ever pasted into a statement instead of bound to it.
        o.prefs->setString("Text", "Сегодня: ☀ \"quoted\" 'single' ; DROP TABLE prefs; --");
        o.prefs->setString("Empty", "");
        o.prefs->setInt("Perviy", 1);
        o.prefs->setInt("Perviy", 2);
        EXPECT_TRUE(o.warnings.empty());
    }
    Opened o = openAt(path);
    EXPECT_TRUE(o.warnings.empty());
    EXPECT_EQ(o.prefs->getInt("Index"), 7);
    EXPECT_EQ(o.prefs->getInt("Negative"), -2147483647 - 1);
    EXPECT_EQ(o.prefs->getString("Text"), "Сегодня: ☀ \"quoted\" 'single' ; DROP TABLE prefs; --");
    // getString gives "" for a missing key as well, so only hasKey shows that the empty text was
    // really stored.
    EXPECT_TRUE(o.prefs->hasKey("Empty"));
    EXPECT_EQ(o.prefs->getString("Empty"), "");
    EXPECT_EQ(o.prefs->getInt("Perviy"), 2);
    // Six writes above went to five keys: the second write to the last key replaced its 1 with 2
    // and added no entry.
    EXPECT_EQ(o.prefs->entries().size(), 5u);
}

TEST(Prefs, MissingEntriesAndEntriesOfTheOtherKindReadAsZeroOrEmpty) {
    TempDir dir;
    Opened o = openAt(dir.file("prefs.sqlite3"));
    o.prefs->setInt("Index", 5);
    o.prefs->setString("Data", "31.12.2026");
    EXPECT_FALSE(o.prefs->hasKey("Nothing"));
    EXPECT_EQ(o.prefs->getInt("Nothing"), 0);
    EXPECT_EQ(o.prefs->getString("Nothing"), "");
    EXPECT_EQ(o.prefs->getString("Index"), "");
    // SQLite's own conversion of this text to an integer would give 31, its leading digits. The
    // store must go by the kind of the entry and give 0.
    EXPECT_EQ(o.prefs->getInt("Data"), 0);
    // Writing the other kind replaces the entry.
    o.prefs->setString("Index", "five");
    EXPECT_EQ(o.prefs->getInt("Index"), 0);
    EXPECT_EQ(o.prefs->getString("Index"), "five");
}

// Runs one abandoned and one committed transaction on the same store, checking first through the
// open store and then after reopening, so both outcomes are seen in memory and on disk.
TEST(Prefs, ATransactionLeftWithoutCommitLeavesNothingBehind) {
    TempDir dir;
    std::string path = dir.file("prefs.sqlite3");
    {
        Opened o = openAt(path);
        o.prefs->setString("Data", "30.12.2026");
        {
            // The guard's scope is the transaction: leaving the block without commit() undoes both
            // writes made inside it.
            PreferencesTransaction t(*o.prefs);
            o.prefs->setString("Data", "31.12.2026");
            o.prefs->setInt("Index", 4);
            // Reads inside the transaction already see its own uncommitted writes.
            EXPECT_EQ(o.prefs->getString("Data"), "31.12.2026");
        }
        EXPECT_EQ(o.prefs->getString("Data"), "30.12.2026");
        // The key was first written inside the abandoned transaction, so the entry itself must be
        // gone. A getInt of 0 could not tell that from a stored 0.
        EXPECT_FALSE(o.prefs->hasKey("Index"));
        {
            // A second transaction on the same store also shows that the rollback ended the first
            // one properly.
            PreferencesTransaction t(*o.prefs);
            o.prefs->setInt("Index", 8);
            t.commit();
        }
    }
    Opened o = openAt(path);
    EXPECT_EQ(o.prefs->getString("Data"), "30.12.2026");
    EXPECT_EQ(o.prefs->getInt("Index"), 8);
}

TEST(Prefs, EveryFileOfTheStoreIsReadableByItsOwnerOnly) {
    TempDir dir;
    // The test makes no "store" folder itself, yet expects one with mode 0700 once the store is
    // open.
    std::string path = dir.file("store/prefs.sqlite3");
    Opened o = openAt(path);
    o.prefs->setInt("Index", 1);
    struct stat st {};
    ASSERT_EQ(::stat(dir.file("store").c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also carries and leaves the nine permission
    // bits.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // Listed while the store is still open and after a write, so that companion files SQLite keeps
    // beside an open database are checked along with the main one.
    std::vector<std::string> names = filesIn(dir.file("store"));
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        ASSERT_EQ(::stat(dir.file("store/" + name).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u) << name;
    }
}

// Runs body in a child process that SIGKILLs itself the moment body returns.
void inKilledChild(const std::function<void()>& body) {
    // Objects local to body are destroyed before the signal is raised here. A body that must die
    // with its store still open has to raise SIGKILL itself, as makeStoreWithJournal does.
    testing_support::Process child([&] {
        body();
        ::raise(SIGKILL);
        // Reached only if the signal did not end the process; the child then exits normally and
        // the first check below fails.
        return 3;
    });
    testing_support::Outcome o = child.finish();
    // A failed ASSERT returns from this helper only, so the calling test goes on after recording
    // the failure.
    ASSERT_FALSE(o.exited) << o.describe();
    ASSERT_EQ(o.signal, SIGKILL) << o.describe();
}

TEST(Prefs, AnEntryWrittenByAKilledProcessIsReadBack) {
    TempDir dir;
    std::string path = dir.file("prefs.sqlite3");
    // The temporary store closes at the end of this statement, so the parent holds no connection
    // when the child starts. An SQLite connection must not be carried across a fork.
    openAt(path).prefs->setString("Data", "30.12.2026");
    inKilledChild([&] {
        auto prefs = SqlitePreferences::open(path, [](const std::string&) {});
        prefs->setString("Data", "31.12.2026");
        prefs->setInt("Index", 3);
    });
    inKilledChild([&] {
        auto prefs = SqlitePreferences::open(path, [](const std::string&) {});
        PreferencesTransaction day(*prefs);
        prefs->setString("Text", "committed");
        day.commit();
    });
    // Killed inside a transaction: none of its writes may show.
    inKilledChild([&] {
        auto prefs = SqlitePreferences::open(path, [](const std::string&) {});
        // Begun directly and not through PreferencesTransaction, so no guard object stands between
        // these writes and the end of the process.
        prefs->beginTransaction();
        prefs->setString("Data", "01.01.2027");
        prefs->setString("Text", "half a day");
    });
    Opened o = openAt(path);
    EXPECT_TRUE(o.warnings.empty());
    // The date comes from the first child and the text below from the second; "01.01.2027" or
    // "half a day" here would mean that uncommitted writes got through.
    EXPECT_EQ(o.prefs->getString("Data"), "31.12.2026");
    EXPECT_EQ(o.prefs->getInt("Index"), 3);
    EXPECT_EQ(o.prefs->getString("Text"), "committed");
}

// SQLite takes a file of zero bytes for a new, empty database, so this must not be treated like
// the damaged files further down.
TEST(Prefs, AZeroLengthFileIsAnEmptyStoreAndIsKept) {
    TempDir dir;
    std::string path = dir.file("prefs.sqlite3");
    writeAll(path, "");
    Opened o = openAt(path);
    EXPECT_TRUE(o.warnings.empty());
    EXPECT_TRUE(o.prefs->persistent());
    EXPECT_TRUE(o.prefs->entries().empty());
    o.prefs->setInt("Index", 2);
    // Opens the path a second time while the first store is still open, so the value has to come
    // from the file.
    EXPECT_EQ(openAt(path).prefs->getInt("Index"), 2);
    for (const std::string& name : filesIn(dir.path())) EXPECT_EQ(name.find("damaged"), std::string::npos) << name;
}

// A file that is an SQLite database of another shape.
void makeForeignDatabase(const std::string& path, const char* sql) {
    // sqlite3_open creates the file on demand. It is closed again before the caller reads the
    // bytes it will compare later.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// A store with many entries whose second half is cut off.
void makeTruncatedStore(const std::string& path) {
    {
        auto prefs = SqlitePreferences::open(path, [](const std::string&) {});
        PreferencesTransaction t(*prefs);
        // 400 values of 200 characters make at least 80,000 bytes, enough for many pages, so
        // cutting the file in half loses real content. The letter cycles with the index: key27
        // holds 200 times 'b'.
        for (int i = 0; i < 400; ++i) prefs->setString("key" + std::to_string(i), std::string(200, char('a' + i % 26)));
        t.commit();
        prefs->save();
    }
    // Any journal left beside the file goes, so that the cut file has to be judged alone.
    // fs::remove does not mind a file that isn't there.
    fs::remove(path + "-wal");
    fs::remove(path + "-shm");
    fs::resize_file(path, fs::file_size(path) / 2);
}

// One way to spoil a store: damage gets the path where the store will be opened and must leave a
// file there.
struct DamageCase {
    const char* name;
    std::function<void(const std::string&)> damage;
};
// GoogleTest finds this overload through the type's namespace and prints the case by name instead
// of dumping its bytes.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedStore : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedStore, IsSetAsideWithOneWarningAndAFreshStoreWorks) {
    TempDir dir;
    std::string path = dir.file("prefs.sqlite3");
    GetParam().damage(path);
    // Must be read before the store is opened, since opening moves the file away and puts a fresh
    // one in its place.
    std::string before = readAll(path);

    Opened o = openAt(path);
    ASSERT_EQ(o.warnings.size(), 1u);
    std::vector<std::string> aside;
    // Journal files may be set aside under the same name with a suffix; they are skipped so that
    // one damaged store counts once.
    for (const std::string& name : filesIn(dir.path()))
        if (name.find(".damaged-") != std::string::npos && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos)
            aside.push_back(dir.file(name));
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_NE(o.warnings[0].find(path), std::string::npos) << o.warnings[0];
    EXPECT_NE(o.warnings[0].find(aside[0]), std::string::npos) << o.warnings[0];
    EXPECT_EQ(o.warnings[0].find('\n'), std::string::npos);
    // Set aside exactly as it was, not opened into another journal mode first.
    EXPECT_TRUE(readAll(aside[0]) == before);

    EXPECT_TRUE(o.prefs->persistent());
    EXPECT_TRUE(o.prefs->entries().empty());
    o.prefs->setString("Data", "31.12.2026");
    // The fresh store has to pass the same examination on its next opening, hence no warning here.
    Opened again = openAt(path);
    EXPECT_TRUE(again.warnings.empty());
    EXPECT_EQ(again.prefs->getString("Data"), "31.12.2026");
}

// The first four cases are not intact databases. The last three are ones SQLite opens without
// complaint, so they can be told apart only by looking at their tables.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedStore,
    ::testing::Values(
        DamageCase{"RandomBytes",
                   [](const std::string& p) {
                       // The fixed seed gives the same bytes on every run, so a failure can be
                       // repeated.
                       std::mt19937 gen(7);
                       std::string bytes(8192, '\0');
                       for (char& c : bytes) c = char(gen());
                       writeAll(p, bytes);
                   }},
        DamageCase{"ShortText", [](const std::string& p) { writeAll(p, "not a database\n"); }},
        DamageCase{"SqliteHeaderThenGarbage",
                   [](const std::string& p) {
                       // The length 16 is needed because the header ends in a zero byte, which a
                       // plain C string would drop. With 4080 filler bytes the file is 4096 long.
                       writeAll(p, std::string("SQLite format 3\0", 16) + std::string(4080, '\x5a'));
                   }},
        DamageCase{"TruncatedStore", makeTruncatedStore},
        DamageCase{"OtherTables",
                   [](const std::string& p) { makeForeignDatabase(p, "CREATE TABLE notes(id INTEGER, body TEXT)"); }},
        DamageCase{"OurTableWithOtherColumns",
                   [](const std::string& p) { makeForeignDatabase(p, "CREATE TABLE prefs(key TEXT, value BLOB)"); }},
        DamageCase{"OurTableAndAnother",
                   [](const std::string& p) {
                       makeForeignDatabase(p,
                                           "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, "
                                           "text_value TEXT); CREATE TABLE extra(x)");
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Prefs, ASecondDamagedFileDoesNotReplaceTheFirstOneSetAside) {
    TempDir dir;
    std::string path = dir.file("prefs.sqlite3");
    writeAll(path, "first damaged file");
    // Opening sets the first file aside, and the reset closes the fresh store that took its place.
    // That store is then deleted so that another bad file can be put at the same path.
    openAt(path).prefs.reset();
    fs::remove(path);
    fs::remove(path + "-wal");
    fs::remove(path + "-shm");
    writeAll(path, "second damaged file");
    Opened o = openAt(path);
    ASSERT_EQ(o.warnings.size(), 1u);
    std::vector<std::string> contents;
    for (const std::string& name : filesIn(dir.path()))
        if (name.find(".damaged-") != std::string::npos) contents.push_back(readAll(dir.file(name)));
    // Sorted by content because the names given to the files set aside need not sort in the order
    // they were damaged.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first damaged file", "second damaged file"}));
}

// A store with entries written and closed, then a few more written by a process killed before it
// closed, so that a journal the file needs lies beside it.
void makeStoreWithJournal(const std::string& path, const std::string& fill) {
    {
        auto prefs = SqlitePreferences::open(path, [](const std::string&) {});
        PreferencesTransaction t(*prefs);
        // Every value is 200 times the first character of fill, so fill must not be empty. The
        // child later overwrites some of them with the whole text.
        for (int i = 0; i < 300; ++i) prefs->setString("key" + std::to_string(i), std::string(200, fill[0]));
        t.commit();
    }
    // The child kills itself inside the body, so the store's destructor does not run. A clean
    // close by the last connection would move the journal into the database and delete it.
    inKilledChild([&] {
        auto prefs = SqlitePreferences::open(path, [](const std::string&) {});
        // Steps of 37 touch nine keys, 0, 37 and so on up to 296, which spreads the journalled
        // changes over the file.
        for (int i = 0; i < 300; i += 37) prefs->setString("key" + std::to_string(i), fill);
        ::raise(SIGKILL);  // before the store closes
    });
}

struct JournalCase {
    const char* name;
    // Leaves a damaged store with a journal beside it at path; other is a free place nearby.
    std::function<void(const std::string& path, const std::string& other)> make;
};
void PrintTo(const JournalCase& c, std::ostream* os) { *os << c.name; }

class DamagedStoreWithJournal : public ::testing::TestWithParam<JournalCase> {};

// Judging the store must not replay the journal into the file or remove it: what is set aside is
// what was there, every file of it byte for byte.
TEST_P(DamagedStoreWithJournal, IsSetAsideByteForByteWithItsJournal) {
    TempDir dir;
    std::string path = dir.file("prefs.sqlite3");
    GetParam().make(path, dir.file("other.sqlite3"));
    // Maps each suffix, "" for the database itself, to its bytes before opening. Files that don't
    // exist are left out, as the index is in the last case.
    std::map<std::string, std::string> before;
    for (const char* companion : {"", "-wal", "-shm"})
        if (fs::exists(path + companion)) before[companion] = readAll(path + companion);
    // Without a journal the comparison below would pass while testing nothing of interest.
    ASSERT_TRUE(before.count("-wal")) << "the case should leave a journal";

    Opened o = openAt(path);
    ASSERT_EQ(o.warnings.size(), 1u);
    EXPECT_NE(o.warnings[0].find("is damaged"), std::string::npos) << o.warnings[0];
    std::string aside;
    // The full prefix matters: one case also leaves the files of another store in this folder.
    for (const std::string& name : filesIn(dir.path()))
        if (name.starts_with("prefs.sqlite3.damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
            aside = dir.file(name);
    ASSERT_FALSE(aside.empty());
    // Each companion must keep its suffix after the new name, because SQLite finds a database's
    // journal by name alone.
    for (const auto& [companion, bytes] : before) {
        ASSERT_TRUE(fs::exists(aside + companion)) << aside << companion;
        // EXPECT_TRUE on the comparison, not EXPECT_EQ, keeps a failure from printing whole binary
        // files.
        EXPECT_TRUE(readAll(aside + companion) == bytes) << "the aside file" << companion << " differs";
    }
    EXPECT_TRUE(o.prefs->persistent());
    EXPECT_TRUE(o.prefs->entries().empty());
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedStoreWithJournal,
                         ::testing::Values(
                             // A backup moved over the store while the journal of the old one stays beside it.
                             JournalCase{"ForeignJournal",
                                         [](const std::string& path, const std::string& other) {
                                             makeStoreWithJournal(other, "other store's text");
                                             {
                                                 // Larger than the other store, as a store of many days is.
                                                 auto backup = SqlitePreferences::open(path, [](const std::string&) {});
                                                 PreferencesTransaction t(*backup);
                                                 // 2000 values of 200 bytes, about 400,000 bytes,
                                                 // against 300 such values, about 60,000, in the
                                                 // store the journal belongs to.
                                                 for (int i = 0; i < 2000; ++i)
                                                     backup->setString("b" + std::to_string(i), std::string(200, 'b'));
                                                 t.commit();
                                             }
                                             // Copied only after the block above has closed the
                                             // backup; otherwise SQLite would meet the foreign
                                             // journal while the backup was being written.
                                             fs::copy_file(other + "-wal", path + "-wal");
                                             fs::copy_file(other + "-shm", path + "-shm");
                                         }},
                             // A file damaged while its own journal, left by a killed run, is still to be replayed.
                             JournalCase{"OwnJournal",
                                         [](const std::string& path, const std::string&) {
                                             makeStoreWithJournal(path, "a later text");
                                             fs::resize_file(path, fs::file_size(path) / 2);
                                         }},
                             // The same without the journal's index, as a copy of the two files leaves it.
                             JournalCase{"OwnJournalWithoutItsIndex",
                                         [](const std::string& path, const std::string&) {
                                             makeStoreWithJournal(path, "a later text");
                                             fs::resize_file(path, fs::file_size(path) / 2);
                                             // SQLite can rebuild this index from the journal, so
                                             // opening the file normally would create it anew.
                                             // Here only the database and its journal are
                                             // compared.
                                             fs::remove(path + "-shm");
                                         }}),
                         [](const auto& info) { return std::string(info.param.name); });

struct UnusableCase {
    const char* name;
    std::function<std::string(const TempDir&)> place;  // prepares the folder, returns the store path
};
void PrintTo(const UnusableCase& c, std::ostream* os) { *os << c.name; }

class UnusablePlace : public ::testing::TestWithParam<UnusableCase> {};

// Where no file can be made the store must still work for the length of the run, say so once, and
// report itself as not persistent.
TEST_P(UnusablePlace, RunsInMemoryWithOneWarning) {
    TempDir dir;
    std::string path = GetParam().place(dir);
    Opened o = openAt(path);
    ASSERT_EQ(o.warnings.size(), 1u);
    EXPECT_NE(o.warnings[0].find(path), std::string::npos) << o.warnings[0];
    EXPECT_FALSE(o.prefs->persistent());
    o.prefs->setInt("Index", 6);
    o.prefs->setString("Text", "kept for this run");
    // Saving has nowhere to write here; it must neither lose the values nor add a second warning,
    // which the last check counts.
    o.prefs->save();
    EXPECT_EQ(o.prefs->getInt("Index"), 6);
    EXPECT_EQ(o.prefs->getString("Text"), "kept for this run");
    EXPECT_EQ(o.warnings.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Places, UnusablePlace,
                         ::testing::Values(UnusableCase{"DirectoryWhereTheFileShouldBe",
                                                        [](const TempDir& d) {
                                                            fs::create_directory(d.file("prefs.sqlite3"));
                                                            return d.file("prefs.sqlite3");
                                                        }},
                                           UnusableCase{"FileWhereTheFolderShouldBe",
                                                        [](const TempDir& d) {
                                                            // A plain file takes the name the folder needs, so
                                                            // the folder can't be created. Unlike missing
                                                            // permissions, this stops even a test run as root.
                                                            writeAll(d.file("sooth"), "x");
                                                            return d.file("sooth/prefs.sqlite3");
                                                        }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
