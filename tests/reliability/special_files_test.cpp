// Files that are not regular files, where the program reads or writes one: a pipe, a device, a
// folder, or the store itself as an output file. Each ends at once with status 2 and one line,
// and what is at the place is left as it was.
#ifdef SOOTH_BIN

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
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

// A pipe nobody writes to hangs a reader for ever, so every case has a time limit; the program
// answers at once, the bound is generous.
constexpr int kLimitSeconds = 10;

enum class Kind { Pipe, Device, Folder };
const char* nameOf(Kind k) { return k == Kind::Pipe ? "Pipe" : k == Kind::Device ? "Device" : "Folder"; }

// Makes a special file of this kind at path; a device is a private copy of /dev/zero (reading
// it never ends), which needs root: skip says so otherwise.
void makeSpecial(Kind kind, const std::string& path, std::string& skip) {
    if (kind == Kind::Pipe) {
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    }
    if (kind == Kind::Folder) fs::create_directory(path);
    if (kind == Kind::Device && ::mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 5)) != 0)
        skip = "this user may not make a device node";
}

// What is at path now, to compare with what was there.
std::string snapshot(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return "missing";
    return std::to_string(st.st_mode) + ":" + std::to_string(st.st_ino) + ":" + std::to_string(st.st_rdev) + ":" +
           (S_ISREG(st.st_mode) ? readFile(path) : std::string());
}

// A path below the data folder that leads to an absolute path: scenes name their files so.
std::string fromDataFolder(const std::string& absolute) {
    std::string up;
    for (int i = 0; i < 40; ++i) up += "../";
    return up + absolute.substr(1);
}

std::string shippedScene(const std::string& name) {
    return readFile(std::string(SOOTH_DATA_DIR) + "/scenes/" + name + ".json");
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    std::size_t at = text.find(from);
    if (at == std::string::npos) throw std::logic_error("the shipped scene no longer holds: " + from);
    return text.replace(at, from.size(), to);
}

// Where a case puts the special file, and how the program is told to use it.
struct Place {
    std::string file;               // the special file
    std::vector<std::string> args;  // extra arguments
    std::vector<std::string> env;   // extra environment
};

struct Reader {
    const char* name;
    std::function<Place(const TempDir&)> place;
};

const std::vector<Reader>& readers() {
    static const std::vector<Reader> all = {
        {"SettingsFile",
         [](const TempDir& d) {
             return Place{d.file("sooth.toml"), {"--config", d.file("sooth.toml")}, {}};
         }},
        {"SettingsAtTheDefaultPlace",
         [](const TempDir& d) {
             fs::create_directories(d.file("config/sooth"));
             return Place{d.file("config/sooth/sooth.toml"), {}, {"XDG_CONFIG_HOME=" + d.file("config")}};
         }},
        {"SceneFile",
         [](const TempDir& d) {
             return Place{d.file("scene.json"), {"--scene", d.file("scene.json")}, {}};
         }},
        {"Picture",
         [](const TempDir& d) {
             writeFile(d.file("ball.json"), replaced(shippedScene("ball"), "pictures/splash_background.png",
                                                     fromDataFolder(d.file("picture.png"))));
             return Place{d.file("picture.png"), {"--scene", d.file("ball.json")}, {}};
         }},
        {"Sound",
         [](const TempDir& d) {
             writeFile(d.file("story.json"),
                       replaced(shippedScene("story"), "sounds/chime_sphere.wav", fromDataFolder(d.file("sound.wav"))));
             return Place{d.file("sound.wav"), {"--scene", d.file("story.json")}, {}};
         }},
    };
    return all;
}

// Headless, or in a window (offscreen), whose start reads the scene's pictures early.
enum class Run { Headless, Window };

struct SpecialRead {
    std::size_t reader;
    Kind kind;
    Run run;
};
std::string nameOf(const SpecialRead& c) {
    return std::string(readers()[c.reader].name) + nameOf(c.kind) + (c.run == Run::Window ? "InAWindow" : "");
}
void PrintTo(const SpecialRead& c, std::ostream* os) { *os << nameOf(c); }

class SpecialFileRead : public ::testing::TestWithParam<SpecialRead> {};

TEST_P(SpecialFileRead, EndsAtOnceWithOneLineNamingTheFile) {
    TempDir dir;
    Place place = readers()[GetParam().reader].place(dir);
    std::string skip;
    makeSpecial(GetParam().kind, place.file, skip);
    if (!skip.empty()) GTEST_SKIP() << skip;
    std::vector<std::string> args = {"--prefs", dir.file("prefs.sqlite3")};
    std::vector<std::string> env = place.env;
    std::string program = SOOTH_BIN;
    if (GetParam().run == Run::Headless) {
        args.insert(args.end(), {"--headless", "--frames", "3", "--ad-ready-at", "never"});
    } else {
        program = testing_support::harnessBin();
        std::vector<std::string> window = testing_support::windowEnvironment();
        env.insert(env.end(), window.begin(), window.end());
        env.insert(env.end(), {"XDG_STATE_HOME=" + dir.file("state"), "XDG_CACHE_HOME=" + dir.file("cache")});
    }
    args.insert(args.end(), place.args.begin(), place.args.end());
    Outcome o = testing_support::runSooth(args, program, kLimitSeconds, env);
    ASSERT_TRUE(o.exited) << o.describe();
    EXPECT_EQ(o.status, 2) << o.describe();
    ASSERT_EQ(o.lines().size(), 1u) << o.describe();
    EXPECT_NE(o.lines()[0].find(place.file + ": cannot open"), std::string::npos) << o.lines()[0];
}

std::vector<SpecialRead> everyRead() {
    std::vector<SpecialRead> out;
    for (Run run : {Run::Headless, Run::Window})
        for (std::size_t r = 0; r < readers().size(); ++r)
            for (Kind k : {Kind::Pipe, Kind::Device, Kind::Folder}) out.push_back({r, k, run});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Files, SpecialFileRead, ::testing::ValuesIn(everyRead()),
                         [](const auto& info) { return nameOf(info.param); });

// A sound far larger than any sound is refused before it is read.
TEST(HugeInputFile, IsRefusedInOneLineWithoutBeingRead) {
    TempDir dir;
    std::string sound = dir.file("huge.wav");
    { std::ofstream(sound, std::ios::binary) << "RIFF"; }
    fs::resize_file(sound, std::uintmax_t(3) << 30);  // sparse: takes no room on disk
    writeFile(dir.file("story.json"),
              replaced(shippedScene("story"), "sounds/chime_sphere.wav", fromDataFolder(sound)));
    Outcome o = testing_support::runSooth(
        {"--headless", "--frames", "3", "--prefs", dir.file("prefs.sqlite3"), "--scene", dir.file("story.json")},
        SOOTH_BIN, kLimitSeconds);
    ASSERT_TRUE(o.exited) << o.describe();
    EXPECT_EQ(o.status, 2) << o.describe();
    ASSERT_EQ(o.lines().size(), 1u) << o.describe();
    EXPECT_NE(o.lines()[0].find(sound + ": file of 3221225472 bytes, more than"), std::string::npos) << o.lines()[0];
}

// ---- Output files: --dump, --screenshot and today's --card write a new or a regular file, nothing else.

enum class Target { Pipe, Device, Folder, TheStore, TheStoresJournal };
const char* nameOf(Target t) {
    switch (t) {
        case Target::Pipe:
            return "Pipe";
        case Target::Device:
            return "Device";
        case Target::Folder:
            return "Folder";
        case Target::TheStore:
            return "TheStore";
        case Target::TheStoresJournal:
            return "TheStoresJournal";
    }
    return "";
}

struct SpecialWrite {
    const char* flag;
    Target target;
};
void PrintTo(const SpecialWrite& c, std::ostream* os) { *os << c.flag << nameOf(c.target); }

class SpecialFileWrite : public ::testing::TestWithParam<SpecialWrite> {};

TEST_P(SpecialFileWrite, IsRefusedAtOnceAndLeftAsItWas) {
    TempDir dir;
    std::string store = dir.file("prefs.sqlite3");
    std::vector<std::string> run = {"--headless", "--frames", "3", "--ad-ready-at", "never", "--prefs", store};
    ASSERT_EQ(testing_support::runSooth(run).status, 0);
    std::string target, skip;
    switch (GetParam().target) {
        case Target::Pipe:
            makeSpecial(Kind::Pipe, target = dir.file("out"), skip);
            break;
        case Target::Device:
            // A private null device: the real ones are never put at risk.
            target = dir.file("out");
            if (::mknod(target.c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0)
                skip = "this user may not make a device node";
            break;
        case Target::Folder:
            makeSpecial(Kind::Folder, target = dir.file("out"), skip);
            break;
        case Target::TheStore:
            target = store;
            break;
        case Target::TheStoresJournal: {
            // A link to the store under another name is the store all the same.
            target = dir.file("other-name");
            ASSERT_EQ(::link(store.c_str(), target.c_str()), 0);
            break;
        }
    }
    if (!skip.empty()) GTEST_SKIP() << skip;
    std::string before = snapshot(target), storeBefore = readFile(store);
    std::vector<std::string> args = run;
    args.insert(args.end(), {GetParam().flag, "1:" + target});
    // The day's card is written by sooth today.
    if (std::string(GetParam().flag) == "--card") args = {"today", "--prefs", store, "--card", target};
    Outcome o = testing_support::runSooth(args, SOOTH_BIN, kLimitSeconds);
    ASSERT_TRUE(o.exited) << o.describe();
    EXPECT_EQ(o.status, 2) << o.describe();
    ASSERT_EQ(o.lines().size(), 1u) << o.describe();
    EXPECT_EQ(o.lines()[0].rfind("sooth: " + target + ": ", 0), 0u) << o.lines()[0];
    EXPECT_TRUE(snapshot(target) == before);
    EXPECT_TRUE(readFile(store) == storeBefore);
    for (auto& e : fs::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().find("sooth-output"), std::string::npos) << e.path();
}

std::vector<SpecialWrite> everyWrite() {
    std::vector<SpecialWrite> out;
    for (const char* flag : {"--dump", "--screenshot", "--card"})
        for (Target t : {Target::Pipe, Target::Device, Target::Folder, Target::TheStore, Target::TheStoresJournal})
            out.push_back({flag, t});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Files, SpecialFileWrite, ::testing::ValuesIn(everyWrite()),
                         [](const auto& info) { return std::string(info.param.flag + 2) + nameOf(info.param.target); });

// "-" is standard output (for the world and for a screenshot), and a regular file is replaced whole.
TEST(DumpFile, DashIsStandardOutputAndARegularFileIsReplacedWhole) {
    TempDir dir;
    std::vector<std::string> run = {
        "--headless", "--frames", "3", "--ad-ready-at", "never", "--prefs", dir.file("prefs.sqlite3")};
    std::vector<std::string> toStdout = run;
    toStdout.insert(toStdout.end(), {"--dump", "1:-"});
    Outcome o = testing_support::runSooth(toStdout);
    EXPECT_EQ(o.status, 0) << o.describe();
    auto world = nlohmann::json::parse(o.out, nullptr, false);
    ASSERT_FALSE(world.is_discarded()) << o.out.substr(0, 200);
    EXPECT_EQ(world["frame"], 1);
    std::vector<std::string> shotToStdout = run;
    shotToStdout.insert(shotToStdout.end(), {"--screenshot", "1:-"});
    Outcome shot = testing_support::runSooth(shotToStdout, SOOTH_BIN, 60, testing_support::drawingEnvironment());
    EXPECT_EQ(shot.status, 0) << shot.describe();
    EXPECT_EQ(shot.out.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));

    writeFile(dir.file("old.json"), "old contents");
    std::vector<std::string> over = run;
    over.insert(over.end(), {"--dump", "1:" + dir.file("old.json")});
    EXPECT_EQ(testing_support::runSooth(over).status, 0);
    EXPECT_FALSE(nlohmann::json::parse(readFile(dir.file("old.json")), nullptr, false).is_discarded());
}

// A dump that cannot be written leaves no temporary file behind.
TEST(DumpFile, AFailedWriteLeavesNothingBehind) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into a read-only folder; the failed write cannot be shown";
    TempDir dir;
    fs::create_directory(dir.file("locked"));
    ::chmod(dir.file("locked").c_str(), 0500);
    Outcome failed =
        testing_support::runSooth({"--headless", "--frames", "3", "--ad-ready-at", "never", "--prefs",
                                   dir.file("prefs.sqlite3"), "--dump", "1:" + dir.file("locked/world.json")});
    EXPECT_EQ(failed.status, 2) << failed.describe();
    EXPECT_EQ(failed.lines().size(), 1u) << failed.describe();
    EXPECT_TRUE(fs::is_empty(dir.file("locked")));
    ::chmod(dir.file("locked").c_str(), 0700);
}

}  // namespace

#endif
