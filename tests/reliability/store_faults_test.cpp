// The program on preference stores it cannot trust or cannot use: it goes on, sets a damaged
// file aside untouched, says so in one line, and keeps the day in a fresh store.
#ifdef SOOTH_BIN

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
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

// Starts the program on preference stores that are damaged, empty, unreachable or out of room, and
// checks its exit status, its warnings, the files left behind and the dumped date line. Each case
// prepares a path, notes what is there, calls startOn and compares afterwards. Where the day must
// have been kept, another start on the same store and day has to show the repeat-view line. The
// full-disk cases use a fixture that mounts a small disk of its own, and are skipped where that
// cannot be done.
const std::string kDay = "2026-05-05", kShownDay = "05.05.2026";
// Days go in as year-month-day and are shown as day.month.year, so each is kept in both forms. The
// earlier day lets a test tell an old record that survived from one drawn in the run under test.
const std::string kDayBefore = "2026-05-04", kShownDayBefore = "04.05.2026";

// One start of the Ball screen on the store at prefs, a few frames long, with the world dumped
// after frame 1 into dump.
Outcome startOn(const std::string& prefs, const std::string& dump, const std::string& day = kDay) {
    // Day and seed are fixed, so no result depends on the calendar or on chance, and a second
    // start with the same arguments asks for the same day again.
    return testing_support::runSooth({"--headless", "--scene", "ball", "--lang", "en", "--today", day, "--seed", "1",
                                      "--ad-ready-at", "never", "--frames", "3", "--prefs", prefs, "--dump",
                                      "1:" + dump});
}

// Both the line for a newly drawn day and the repeat-view line contain the shown day, so finding
// the day in this text does not tell which of the two it was.
std::string dateLine(const std::string& dump) { return testing_support::dumpedText(dump, "DATE"); }

// Tests compare the whole line for equality, so a newly drawn day with the same date does not pass
// as a kept one.
std::string repeatViewLine(const std::string& shownDay) {
    // The English repeat-view line, as the Ball screen writes it for "en".
    return "You already know the prediction for today " + shownDay + ". It was like this:";
}

// Every file set aside under dir (not its -wal and -shm companions).
std::vector<std::string> setAside(const std::string& dir) {
    std::vector<std::string> out;
    // The walk enters subfolders, since a store may lie in one. This form of the iterator throws
    // when a folder cannot be read, which fails the test instead of looking like an empty result.
    for (auto& e : fs::recursive_directory_iterator(dir)) {
        std::string name = e.path().filename().string();
        // A store and its companions count as one: prefs.sqlite3.damaged-1 is listed,
        // prefs.sqlite3.damaged-1-wal is not.
        if (name.find(".damaged-") != std::string::npos && !name.ends_with("-wal") && !name.ends_with("-shm"))
            out.push_back(e.path().string());
    }
    return out;
}

// A store the program wrote itself, closed cleanly.
void writeRealStore(const std::string& path) {
    // The dump goes to a folder of its own, so that the folder under test gets nothing but the
    // store.
    TempDir scratch;
    // The record is for the day before, so a later start on kDay has a new day to draw and not one
    // to repeat.
    Outcome o = startOn(path, scratch.file("dump.json"), kDayBefore);
    // An ASSERT in a helper returns from the helper only. The calling test goes on, already marked
    // as failed.
    ASSERT_EQ(o.status, 0) << o.describe();
    // A leftover -wal file could hold commits that are not yet in the main file, and then cutting
    // or comparing the main file alone would not cover the whole store.
    ASSERT_FALSE(fs::exists(path + "-wal"));
}

// ---- Files that are not a usable store: set aside, one warning, a fresh store keeps the day.

struct Damage {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must be unique within the suite.
    const char* name;
    // Must leave a readable file at path: the test reads its bytes before the first start and
    // looks for them again under the new name.
    std::function<void(const std::string& path)> make;
};
// GoogleTest finds this by its name and uses it to print the parameter, which it would otherwise
// show as raw bytes.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class DamagedStoreFile : public ::testing::TestWithParam<Damage> {};

// The first start meets the damaged file, the second the fresh store. The second must be silent
// and the number of files set aside must still be 1, which shows that the fresh store was not
// itself taken for a damaged one.
TEST_P(DamagedStoreFile, IsSetAsideWithOneWarningAndAFreshStoreKeepsTheDay) {
    TempDir dir;
    std::string path = dir.file("prefs.sqlite3");
    GetParam().make(path);
    // Read before the start, because afterwards path holds the fresh store.
    std::string before = readFile(path);

    Outcome first = startOn(path, dir.file("first.json"));
    ASSERT_TRUE(first.exited) << first.describe();
    EXPECT_EQ(first.status, 0) << first.describe();
    std::vector<std::string> warnings = first.warnings();
    // An ASSERT, since the checks below index the first warning.
    ASSERT_EQ(warnings.size(), 1u) << first.describe();
    std::vector<std::string> aside = setAside(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    // The space ends the match at the store's own name. A longer name that merely begins with
    // path, such as path followed by .damaged-, does not count.
    EXPECT_NE(warnings[0].find(path + " "), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(aside[0]), std::string::npos) << warnings[0];
    // The bytes as they were, under the new name.
    EXPECT_TRUE(readFile(aside[0]) == before);
    EXPECT_NE(dateLine(dir.file("first.json")).find(kShownDay), std::string::npos);

    Outcome second = startOn(path, dir.file("second.json"));
    EXPECT_EQ(second.status, 0) << second.describe();
    EXPECT_TRUE(second.warnings().empty()) << second.describe();
    EXPECT_EQ(setAside(dir.path()).size(), 1u);
    EXPECT_EQ(dateLine(dir.file("second.json")), repeatViewLine(kShownDay));
}

// Three kinds of damage: bytes that are no database, a real store cut short, and a sound database
// with other tables in it.
INSTANTIATE_TEST_SUITE_P(Files, DamagedStoreFile,
                         ::testing::Values(Damage{"RandomBytes",
                                                  [](const std::string& path) {
                                                      // The standard fixes the output of mt19937 for a
                                                      // given seed, so each run meets the same bytes and a
                                                      // failure can be repeated.
                                                      std::mt19937 gen(20261223);
                                                      std::string bytes(16384, '\0');
                                                      // Each call gives 32 bits and the cast keeps the
                                                      // lowest 8, so 0x12345678 would become 0x78.
                                                      for (char& c : bytes) c = char(gen());
                                                      writeFile(path, bytes);
                                                  }},
                                           Damage{"TruncatedStore",
                                                  [](const std::string& path) {
                                                      writeRealStore(path);
                                                      // The first half keeps the SQLite header, so the
                                                      // file still begins like a database but lacks its
                                                      // later pages. A store of 16384 bytes would be cut
                                                      // to 8192.
                                                      fs::resize_file(path, fs::file_size(path) / 2);
                                                  }},
                                           Damage{"DatabaseOfAnotherShape",
                                                  [](const std::string& path) {
                                                      sqlite3* db = nullptr;
                                                      ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
                                                      // SQLite opens this file without complaint. Only its
                                                      // tables show that it is not a preference store.
                                                      ASSERT_EQ(sqlite3_exec(
                                                                    db,
                                                                    "CREATE TABLE notes(id INTEGER, body TEXT);"
                                                                    "INSERT INTO notes VALUES(1, 'not a preference')",
                                                                    nullptr, nullptr, nullptr),
                                                                SQLITE_OK);
                                                      // Closing lets go of the file before the test reads
                                                      // it and the program opens it from its own process.
                                                      sqlite3_close(db);
                                                  }}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Places the store simply starts in: no warning, nothing set aside, the day is kept.

struct Start {
    const char* name;
    // The returned path need not exist yet: with MissingParentFolders neither the file nor its
    // folders do, and the program has to make them.
    std::function<std::string(const TempDir&)> place;  // prepares the folder, returns the store path
};
void PrintTo(const Start& s, std::ostream* os) { *os << s.name; }

class StoreStarts : public ::testing::TestWithParam<Start> {};

// Here the first start must already be silent and rename nothing. The modes of the file and its
// folder are checked between the two starts, then the second start has to repeat the day.
TEST_P(StoreStarts, QuietlyAndKeepsTheDayInAPrivateFile) {
    TempDir dir;
    std::string path = GetParam().place(dir);
    Outcome first = startOn(path, dir.file("first.json"));
    EXPECT_EQ(first.status, 0) << first.describe();
    EXPECT_TRUE(first.warnings().empty()) << first.describe();
    EXPECT_TRUE(setAside(dir.path()).empty());
    ASSERT_TRUE(fs::is_regular_file(path));
    // Exactly 0600. In ZeroLengthFile the file is there before the start, so this also covers a
    // file the program did not create.
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // The mask keeps the bits for group and others: a folder of mode 0700 leaves none, one of 0755
    // leaves 0055 and fails. Only the folder directly above the store is looked at.
    EXPECT_EQ(fs::status(fs::path(path).parent_path()).permissions() & (fs::perms::group_all | fs::perms::others_all),
              fs::perms::none);

    Outcome second = startOn(path, dir.file("second.json"));
    EXPECT_EQ(second.status, 0) << second.describe();
    EXPECT_TRUE(second.warnings().empty()) << second.describe();
    EXPECT_EQ(dateLine(dir.file("second.json")), repeatViewLine(kShownDay));
}

INSTANTIATE_TEST_SUITE_P(Places, StoreStarts,
                         ::testing::Values(
                             // SQLite reads an empty file as an empty database: there is nothing in it to set aside.
                             Start{"ZeroLengthFile",
                                   [](const TempDir& d) {
                                       fs::create_directory(d.file("data"));
                                       // The mode of a new folder depends on the umask, 022 giving
                                       // 0755. This sets 0700, as the test's folder check expects.
                                       fs::permissions(d.file("data"), fs::perms::owner_all);
                                       writeFile(d.file("data/prefs.sqlite3"), "");
                                       return d.file("data/prefs.sqlite3");
                                   }},
                             Start{"MissingParentFolders",
                                   [](const TempDir& d) { return d.file("home/.local/share/sooth/prefs.sqlite3"); }}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Places the store cannot live in: the app runs on an in-memory store after one warning, and
// what is at the place stays as it was.

struct Unusable {
    const char* name;
    // Prepares the folder and returns the store path; sets skip when this machine cannot show it.
    std::function<std::string(const TempDir&, std::string& skip)> place;
};
void PrintTo(const Unusable& u, std::ostream* os) { *os << u.name; }

// Root writes into read-only folders (as in CI), so the case proves nothing there.
std::string lockedFolder(const TempDir& d, std::string& skip) {
    std::string folder = d.file("locked");
    fs::create_directory(folder);
    ::chmod(folder.c_str(), 0500);
    // Asking for write access, not for the user's number, also catches users other than root who
    // are allowed to write here.
    if (::access(folder.c_str(), W_OK) == 0) {
        // Once skip is set the test ends before its own chmod, so the folder's mode is put back
        // right here.
        skip = "this user (uid " + std::to_string(::geteuid()) + ") may write into a folder of mode 0500";
        ::chmod(folder.c_str(), 0700);
    }
    // The path is returned even when skip is set, so callers look at skip before they use it.
    return folder + "/prefs.sqlite3";
}

class UnusableStorePlace : public ::testing::TestWithParam<Unusable> {};

// The place is prepared first, since only that step knows whether this machine can show the case.
// Then the state of the path is noted, the program runs once, and the state must be the same.
TEST_P(UnusableStorePlace, RunsInMemoryWithOneWarningAndLeavesThePlaceAlone) {
    TempDir dir;
    std::string skip;
    std::string path = GetParam().place(dir, skip);
    if (!skip.empty()) GTEST_SKIP() << skip;
    // Gives the file type as a number, a colon and, for a regular file, its bytes. A path with
    // nothing there has a type of its own, so a store created there would show as a change. The
    // pipe is not read, because opening it would wait for a writer.
    auto snapshot = [&] {
        // With an error_code a failed lookup gives a type to compare instead of an exception.
        std::error_code ec;
        // symlink_status does not follow links, so a link put in place of the file would be
        // noticed.
        auto type = fs::symlink_status(path, ec).type();
        return std::to_string(int(type)) + ":" + (type == fs::file_type::regular ? readFile(path) : "");
    };
    std::string before = snapshot();

    // The chmod after the run comes before the first ASSERT, so the folder is writable again, and
    // its contents can be removed, however the test ends. In the cases without a locked folder it
    // fails and changes nothing.
    Outcome o = startOn(path, dir.file("run.json"));
    ::chmod(dir.file("locked").c_str(), 0700);
    ASSERT_TRUE(o.exited) << o.describe();
    EXPECT_EQ(o.status, 0) << o.describe();
    std::vector<std::string> warnings = o.warnings();
    ASSERT_EQ(warnings.size(), 1u) << o.describe();
    EXPECT_NE(warnings[0].find(path + " "), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("in memory"), std::string::npos) << warnings[0];
    // Comparing inside EXPECT_TRUE keeps a failure from printing the bytes of a whole store.
    EXPECT_TRUE(snapshot() == before);
    EXPECT_TRUE(setAside(dir.path()).empty());
    // The screen ran its day all the same.
    EXPECT_NE(dateLine(dir.file("run.json")).find(kShownDay), std::string::npos);
}

// The first three cases have something of the wrong kind on the path. The last two have a folder
// that cannot be written, once without a store and once with one.
INSTANTIATE_TEST_SUITE_P(Places, UnusableStorePlace,
                         ::testing::Values(Unusable{"DirectoryWhereTheFileShouldBe",
                                                    [](const TempDir& d, std::string&) {
                                                        fs::create_directory(d.file("prefs.sqlite3"));
                                                        return d.file("prefs.sqlite3");
                                                    }},
                                           Unusable{"FileWhereTheFolderShouldBe",
                                                    [](const TempDir& d, std::string&) {
                                                        // The path leads through a plain file, so neither a
                                                        // folder of that name nor a store in it can be made.
                                                        writeFile(d.file("sooth"), "a file, not a folder");
                                                        return d.file("sooth/prefs.sqlite3");
                                                    }},
                                           Unusable{"PipeWhereTheFileShouldBe",
                                                    [](const TempDir& d, std::string&) {
                                                        ::mkfifo(d.file("prefs.sqlite3").c_str(), 0600);
                                                        // Opening a pipe just for reading waits until
                                                        // someone writes to it, so a program that simply
                                                        // opened the path could hang here.
                                                        return d.file("prefs.sqlite3");
                                                    }},
                                           Unusable{"ReadOnlyFolder", lockedFolder},
                                           Unusable{"ReadOnlyFolderHoldingAStore",
                                                    [](const TempDir& d, std::string& skip) {
                                                        std::string path = lockedFolder(d, skip);
                                                        // The folder is already back at mode 0700 at this
                                                        // point, and the test stops before it uses the path.
                                                        if (!skip.empty()) return path;
                                                        ::chmod(d.file("locked").c_str(), 0700);
                                                        // The folder is opened only while this store is
                                                        // written. Locked again, it holds a whole store, but
                                                        // SQLite's companion files cannot be created beside
                                                        // it.
                                                        writeRealStore(path);
                                                        ::chmod(d.file("locked").c_str(), 0500);
                                                        return path;
                                                    }}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- A full disk: a small tmpfs, where this process may mount one.

class FullDisk : public ::testing::Test {
protected:
    // A skip in here keeps the test body from running, but TearDown is still called.
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "mounting a tmpfs needs root; the full-disk cases did not run";
        // The small disk is mounted one level below dir_. Dumps written to dir_ itself therefore
        // take none of its room and succeed even when it is full.
        disk_ = dir_.file("disk");
        fs::create_directory(disk_);
        // The size is 262144 bytes, or 64 pages of 4096, so filling it takes few writes.
        if (::mount("tmpfs", disk_.c_str(), "tmpfs", 0, "size=256k,mode=0700") != 0)
            GTEST_SKIP() << "cannot mount a tmpfs here (" << std::strerror(errno)
                         << "); the full-disk cases did not run";
        mounted_ = true;
    }
    void TearDown() override {
        // MNT_DETACH takes the disk out of the folder tree at once, even if a file on it is still
        // open. This has to come before dir_ is destroyed with the fixture, as a mounted folder
        // cannot be removed.
        if (mounted_) ::umount2(disk_.c_str(), MNT_DETACH);
    }

    // Fills the disk until only room bytes (rounded up to whole pages) are left.
    void fillLeaving(long room) {
        long page = ::sysconf(_SC_PAGESIZE);
        // tmpfs hands out space by the page. With pages of 4096 bytes, 0 stays 0, 1 becomes 4096
        // and 32768 stays 32768.
        room = (room + page - 1) / page * page;
        std::string filler = disk_ + "/filler";
        int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        std::string block(std::size_t(page), 'x');
        // Counts whole blocks only, so it stays a multiple of the page size. The loop ends at the
        // first write that does not land in full.
        long written = 0;
        while (::write(fd, block.data(), block.size()) == ssize_t(block.size())) written += page;
        // Other errors end the loop too, and only ENOSPC means that the disk is full. errno is
        // read before another call can change it.
        ASSERT_EQ(errno, ENOSPC);
        // Cutting the end off the filler frees just that much. With 60 pages of 4096 bytes written
        // and a room of 32768, it shrinks from 245760 to 212992 bytes and 8 pages are free. Had
        // less than room been written, the length would be negative and the ASSERT would fail.
        ASSERT_EQ(::ftruncate(fd, written - room), 0);
        ::close(fd);
    }
    void makeRoom() { fs::remove(disk_ + "/filler"); }
    std::string store() const { return disk_ + "/prefs.sqlite3"; }
    std::string dump(const std::string& name) const { return dir_.file(name); }

    TempDir dir_;
    std::string disk_;
    // Set only once the mount has succeeded, so that after a skip TearDown does not try to unmount
    // a plain folder.
    bool mounted_ = false;
};

// The day is stored while there is room, then the disk is filled to the last page. A full disk
// must not be taken for damage: nothing is renamed and the store's bytes stay the same. With room
// again, the same store opens quietly and repeats the day of the first start.
TEST_F(FullDisk, AStoreOnAFullDiskIsLeftAsItIsAndTheAppRunsInMemoryWithOneWarning) {
    ASSERT_EQ(startOn(store(), dump("written.json")).status, 0);
    std::string before = readFile(store());
    fillLeaving(0);

    Outcome o = startOn(store(), dump("full.json"));
    ASSERT_TRUE(o.exited) << o.describe();
    EXPECT_EQ(o.status, 0) << o.describe();
    ASSERT_EQ(o.warnings().size(), 1u) << o.describe();
    EXPECT_NE(o.warnings()[0].find(store() + " "), std::string::npos) << o.warnings()[0];
    EXPECT_TRUE(setAside(disk_).empty());
    EXPECT_TRUE(readFile(store()) == before);

    makeRoom();
    Outcome later = startOn(store(), dump("later.json"));
    EXPECT_TRUE(later.warnings().empty()) << later.describe();
    EXPECT_EQ(dateLine(dump("later.json")), repeatViewLine(kShownDay));
}

// The store holds the day before when the start on kDay runs out of room. The last start asks for
// the day before again, and its repeat-view line shows that the failed commit left the old record
// whole.
TEST_F(FullDisk, ADiskThatFillsBeforeTheDayIsWrittenIsReportedOnceAndKeepsTheDayBefore) {
    ASSERT_EQ(startOn(store(), dump("written.json"), kDayBefore).status, 0);
    // Room for the store's shared-memory index only: it opens, but the day's commit cannot land.
    fillLeaving(32768);

    Outcome o = startOn(store(), dump("full.json"));
    ASSERT_TRUE(o.exited) << o.describe();
    EXPECT_EQ(o.status, 0) << o.describe();
    ASSERT_EQ(o.warnings().size(), 1u) << o.describe();
    EXPECT_NE(o.warnings()[0].find(store() + " "), std::string::npos) << o.warnings()[0];
    EXPECT_TRUE(setAside(disk_).empty());
    // The run went on and showed its day.
    EXPECT_NE(dateLine(dump("full.json")).find(kShownDay), std::string::npos);

    makeRoom();
    Outcome later = startOn(store(), dump("later.json"), kDayBefore);
    EXPECT_TRUE(later.warnings().empty()) << later.describe();
    EXPECT_EQ(dateLine(dump("later.json")), repeatViewLine(kShownDayBefore));
}

// No store exists beforehand, so it is the writing of a new one that finds no room. The day must
// still appear on the screen.
TEST_F(FullDisk, AFreshStoreOnAFullDiskRunsInMemoryWithOneWarning) {
    fillLeaving(0);
    Outcome o = startOn(store(), dump("full.json"));
    ASSERT_TRUE(o.exited) << o.describe();
    EXPECT_EQ(o.status, 0) << o.describe();
    ASSERT_EQ(o.warnings().size(), 1u) << o.describe();
    EXPECT_NE(o.warnings()[0].find("in memory"), std::string::npos) << o.warnings()[0];
    EXPECT_NE(dateLine(dump("full.json")).find(kShownDay), std::string::npos);
}

// A dump that does not fit on its disk ends the run in one line and leaves no part of it there.
TEST_F(FullDisk, ADumpThatDoesNotFitLeavesNothingBehind) {
    fillLeaving(0);
    std::string target = disk_ + "/world.json";
    // The store lies off the full disk, so the dump is the only thing that can fail for lack of
    // room.
    Outcome o = startOn(dir_.file("prefs.sqlite3"), target);
    ASSERT_TRUE(o.exited) << o.describe();
    // A store in trouble leaves the status at 0, but a dump that was asked for and cannot be
    // written ends the run with 2.
    EXPECT_EQ(o.status, 2) << o.describe();
    // Besides the event lines of the frames run.
    std::vector<std::string> said;
    // rfind with position 0 matches at the start of the line only, so it serves as a test for a
    // prefix, both here and in the check on the message below.
    for (const std::string& line : o.lines())
        if (line.rfind("sooth: frame ", 0) != 0) said.push_back(line);
    ASSERT_EQ(said.size(), 1u) << o.describe();
    EXPECT_EQ(said[0].rfind("sooth: " + target + ": cannot write file", 0), 0u) << said[0];
    std::vector<std::string> left;
    for (auto& e : fs::directory_iterator(disk_)) left.push_back(e.path().filename().string());
    // Lists the whole folder, so a partly written file under another name would be noticed as well
    // as world.json itself.
    EXPECT_EQ(left, std::vector<std::string>{"filler"});
}

}  // namespace

#endif
