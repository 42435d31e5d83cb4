// Inputs that once ended a command by a signal (an uncaught exception) or a refusal to start:
// each command ends by exit status, with one line where it refuses, and writes JSON whatever the
// store holds.
#ifdef SOOTH_BIN

#include <gtest/gtest.h>
#include <sqlite3.h>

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

// Runs the built program as a child process on hostile input and judges it by its exit status, its
// lines and the files it leaves. The main suite crosses six prepared inputs with three commands: a
// case's make function writes files into the test's own folder and returns a Given, commandLine
// turns that into arguments, and the Outcome is compared with it. The later tests cover escaping
// of output, refused flags and the choice of the store's place. The day is fixed so that the run
// that fills a store and the run that reads it agree on today.
const std::string kDay = "2026-07-07", kShownDay = "07.07.2026";

// Needs a store that already exists: sqlite3_open would create an empty one, and statements on
// prefs would then fail. A failed ASSERT leaves this helper only, and the calling test goes on.
void runSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A store holding today's record as the program writes it.
void storeOfToday(const std::string& path) {
    TempDir scratch;
    // Two frames of the ball scene on the fixed day are enough to leave the record, including the
    // row with key 'Text' that later SQL overwrites.
    Outcome o = testing_support::runSooth({"--headless", "--frames", "2", "--scene", "ball", "--lang", "en", "--today",
                                           kDay, "--ad-ready-at", "never", "--prefs", path});
    ASSERT_EQ(o.status, 0) << o.describe();
}

// Writes a changed copy of the shipped ball scene and returns its path. Only the first match of
// the searched text is replaced, so it must be long enough to pick out the intended field.
std::string sceneWith(const TempDir& d, const std::string& from, const std::string& to) {
    std::string text = readFile(std::string(SOOTH_DATA_DIR) + "/scenes/ball.json");
    std::size_t at = text.find(from);
    // Without this a reworded scene would run unchanged and the case would test nothing. It throws
    // because ASSERT cannot be used in a function that returns a value.
    if (at == std::string::npos) throw std::logic_error("the shipped scene no longer holds: " + from);
    writeFile(d.file("ball.json"), text.replace(at, from.size(), to));
    return d.file("ball.json");
}

// A case: the store and scene it runs on, and how every command must end.
struct Given {
    // An empty scene stands for the built-in name "ball"; otherwise this is the path of a scene
    // file.
    std::string store, scene;
    int status;                     // 0, or 2 with one line
    std::vector<std::string> says;  // pieces of that one line (status 2), or of the one warning (status 0)
};
// The files are made by a function and not in the table, because the table is built before any
// test runs and each test has its own folder.
struct Hostile {
    const char* name;
    std::function<Given(const TempDir&)> make;
};
void PrintTo(const Hostile& h, std::ostream* os) { *os << h.name; }

enum class Command { Headless, Today, TodayJson };

std::vector<std::string> commandLine(Command c, const Given& g, const TempDir& d) {
    std::vector<std::string> args;
    // The dump of frame 1 goes to world.json in the test's folder, where the test reads it back.
    if (c == Command::Headless)
        args = {"--headless", "--frames", "3", "--ad-ready-at", "never", "--dump", "1:" + d.file("world.json")};
    else
        args = {"today"};
    if (c == Command::TodayJson) args.emplace_back("--json");
    args.insert(args.end(),
                {"--lang", "en", "--today", kDay, "--prefs", g.store, "--scene", g.scene.empty() ? "ball" : g.scene});
    return args;
}

// Six cases and three commands make 18 tests, each with a fresh folder and a freshly made store or
// scene.
class NeverASignal : public ::testing::TestWithParam<std::tuple<Hostile, Command>> {};

TEST_P(NeverASignal, EveryCommandEndsByItsStatus) {
    TempDir dir;
    Given given = std::get<0>(GetParam()).make(dir);
    Command command = std::get<1>(GetParam());
    Outcome o = testing_support::runSooth(commandLine(command, given, dir));
    // Comes before the status check, because a process ended by a signal has no exit status to
    // compare.
    ASSERT_TRUE(o.exited) << o.describe();
    ASSERT_EQ(o.status, given.status) << o.describe();
    // A successful run may print other lines, so only its warnings count; a refusal must be one
    // line in total.
    std::vector<std::string> lines = given.status == 0 ? o.warnings() : o.lines();
    if (given.says.empty()) {
        EXPECT_TRUE(lines.empty()) << o.describe();
    } else {
        ASSERT_EQ(lines.size(), 1u) << o.describe();
        for (const std::string& piece : given.says) EXPECT_NE(lines[0].find(piece), std::string::npos) << lines[0];
    }
    // A refused run owes no JSON, so the checks below apply to status 0 alone.
    if (given.status != 0) return;
    // What is written is JSON whatever the store holds.
    if (command == Command::TodayJson) {
        // With exceptions turned off, bad JSON gives a discarded value, and the failure can show
        // the output.
        EXPECT_FALSE(nlohmann::json::parse(o.out, nullptr, false).is_discarded()) << o.out;
    }
    if (command == Command::Headless) {
        EXPECT_FALSE(nlohmann::json::parse(readFile(dir.file("world.json")), nullptr, false).is_discarded());
    }
}

const Hostile kCases[] = {
    {"StoreWithANullKey",
     [](const TempDir& d) {
         storeOfToday(d.file("prefs.sqlite3"));
         // An SQLite TEXT PRIMARY KEY accepts NULL unless it is declared otherwise, so the table
         // is rebuilt with such a definition, the old rows are copied over and a row without a key
         // is added. The copy needs the old table to have the same three columns in this order.
         runSql(d.file("prefs.sqlite3"),
                "ALTER TABLE prefs RENAME TO old; CREATE TABLE prefs(key TEXT PRIMARY KEY, int_value INTEGER, "
                "text_value TEXT); INSERT INTO prefs SELECT * FROM old; DROP TABLE old; "
                "INSERT INTO prefs VALUES(NULL, NULL, 'no key')");
         return Given{d.file("prefs.sqlite3"), "", 0, {"without a key"}};
     }},
    {"DamagedStoreWithALongName",
     [](const TempDir& d) {
         // The content lacks SQLite's file header. The name is 240 characters long where common
         // Linux file systems allow 255 bytes, so adding ".damaged-" brings it to 249 and leaves 6
         // for the rest.
         writeFile(d.file(std::string(240, 's')), std::string(2048, '\x01'));
         return Given{d.file(std::string(240, 's')), "", 0, {"is damaged", ".damaged-"}};
     }},
    {"StoredTextNotUtf8",
     [](const TempDir& d) {
         storeOfToday(d.file("prefs.sqlite3"));
         // Casting a blob to TEXT keeps its bytes unchecked. These include an overlong pair (C0
         // AF), a byte UTF-8 never uses (FF) and a three-byte sequence cut short (E2 82 before
         // 28). No warning is expected.
         runSql(d.file("prefs.sqlite3"),
                "UPDATE prefs SET text_value = CAST(X'C0AFFF20E28228' AS TEXT) WHERE key = 'Text'");
         return Given{d.file("prefs.sqlite3"), "", 0, {}};
     }},
    {"SceneNumberBeyondADouble",
     [](const TempDir& d) {
         // The largest double is about 1.8e308, so this number cannot even be held while the JSON
         // is read.
         std::string scene = sceneWith(d, "\"speed\": 1}", "\"speed\": 1e400}");
         return Given{d.file("prefs.sqlite3"),
                      scene,
                      2,
                      {scene + ":", "object 'Background Camera', CameraMove: field 'speed'", "1e400", "out of range"}};
     }},
    {"SceneNumberBeyondAFloat",
     [](const TempDir& d) {
         // Fits a double but not a float, whose largest value is about 3.4e38, so the refusal has
         // to come when the field is narrowed.
         std::string scene = sceneWith(d, "\"speed\": 1}", "\"speed\": 1e39}");
         return Given{d.file("prefs.sqlite3"),
                      scene,
                      2,
                      {scene + ": object 'Background Camera'", "field 'speed'", "out of range"}};
     }},
    {"SceneWholeNumberBeyondAnInt",
     [](const TempDir& d) {
         // This is 2 to the power 32: cut down to a 32-bit int it would become 0 and pass
         // unnoticed.
         std::string scene = sceneWith(d, "\"material\": \"Stand\", \"sortingOrder\": 2",
                                       "\"material\": \"Stand\", \"sortingOrder\": 4294967296");
         return Given{
             d.file("prefs.sqlite3"), scene, 2, {scene + ": object '", "field 'sortingOrder'", "out of range"}};
     }},
};

// Names join the case and the command, as in StoredTextNotUtf8TodayJson, which keeps all of them
// distinct.
INSTANTIATE_TEST_SUITE_P(Aborts, NeverASignal,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Values(Command::Headless, Command::Today, Command::TodayJson)),
                         [](const auto& info) {
                             Command c = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param).name) + (c == Command::Headless ? "Headless"
                                                                                 : c == Command::Today  ? "Today"
                                                                                                        : "TodayJson");
                         });

// The stored text that is not UTF-8 is shown with U+FFFD in JSON, the valid part kept.
TEST(StoredText, NotUtf8IsWrittenAsReplacementCharactersInJson) {
    TempDir dir;
    std::string store = dir.file("prefs.sqlite3");
    storeOfToday(store);
    // The bytes are O, k, FF and an exclamation mark. FF alone is invalid, so it becomes one
    // U+FFFD, written EF BF BD in UTF-8, between the kept characters.
    runSql(store, "UPDATE prefs SET text_value = CAST(X'4F6BFF21' AS TEXT) WHERE key = 'Text'");
    Outcome o = testing_support::runSooth({"today", "--json", "--lang", "en", "--today", kDay, "--prefs", store});
    ASSERT_EQ(o.status, 0) << o.describe();
    auto day = nlohmann::json::parse(o.out, nullptr, false);
    ASSERT_FALSE(day.is_discarded()) << o.out;
    EXPECT_EQ(day["prediction"], "Ok\xEF\xBF\xBD!");
}

// ---- Lines on standard error never carry a terminal's control sequences.

TEST(StandardError, ControlCharactersFromSettingsAreEscapedInEventLines) {
    TempDir dir;
    std::string text = readFile(std::string(SOOTH_DATA_DIR) + "/config/sooth.toml");
    std::string from = "interstitial_id = \"house-interstitial-sooth-ball\"";
    std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos);
    // The doubled backslashes put TOML escapes in the file, so the control characters appear only
    // once the settings are parsed. They cover ESC, BEL and U+009B, the single-character form of
    // ESC [.
    text.replace(at, from.size(), "interstitial_id = \"\\u001b]0;owned\\u0007\\u001b[2J\\u009b31m\"");
    writeFile(dir.file("sooth.toml"), text);
    // The ad is ready at once here, unlike in the other runs, so that the event line with the
    // identifier is printed.
    Outcome o = testing_support::runSooth({"--headless", "--frames", "3", "--ad-ready-at", "0", "--scene", "ball",
                                           "--config", dir.file("sooth.toml"), "--prefs", dir.file("prefs.sqlite3")});
    ASSERT_EQ(o.status, 0) << o.describe();
    // Makes sure the line in question was written; without it the checks below could pass on
    // output that never held the identifier.
    EXPECT_NE(o.err.find("ad.load"), std::string::npos) << o.err;
    // The unsigned type matters: where char is signed, bytes of 0x80 and above would be negative
    // and fail the comparison. Those bytes are let through as parts of UTF-8 characters.
    for (unsigned char c : o.err) EXPECT_TRUE(c == '\n' || (c >= 0x20 && c != 0x7f)) << int(c);
    // U+009B is encoded as C2 9B, and both bytes pass the loop above, so it needs its own check.
    EXPECT_EQ(o.err.find("\xC2\x9B"), std::string::npos);
}

// ---- sooth today checks its flags as the program does.

struct TodayFlag {
    const char* name;
    std::vector<std::string> args;
    std::string says;
};
void PrintTo(const TodayFlag& t, std::ostream* os) { *os << t.name; }

class TodayFlags : public ::testing::TestWithParam<TodayFlag> {};

// The limit of 400 bytes holds even for a value of 100000 characters, so the message cannot repeat
// its input in full. The absent store shows that the flags are refused before one is created.
TEST_P(TodayFlags, AreRefusedInOneShortLine) {
    TempDir dir;
    std::vector<std::string> args = {"today", "--prefs", dir.file("prefs.sqlite3")};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    Outcome o = testing_support::runSooth(args);
    ASSERT_TRUE(o.exited) << o.describe();
    EXPECT_EQ(o.status, 2) << o.describe();
    ASSERT_EQ(o.lines().size(), 1u) << o.describe();
    EXPECT_LE(o.lines()[0].size(), 400u);
    EXPECT_NE(o.lines()[0].find(GetParam().says), std::string::npos) << o.lines()[0];
    EXPECT_FALSE(fs::exists(dir.file("prefs.sqlite3")));
}

// The escape character in the date is expected back as a question mark, while the printable rest
// of the sequence stays.
INSTANTIATE_TEST_SUITE_P(
    Today, TodayFlags,
    ::testing::Values(TodayFlag{"HugeDate", {"--today", std::string(100000, '2')}, "--today: 222"},
                      TodayFlag{"DateWithAnEscape", {"--today", "2026-01-01\x1b[2J"}, "--today: 2026-01-01?[2J"},
                      TodayFlag{
                          "HugeLanguage", {"--lang", std::string(100000, 'e')}, "--lang: expected a language code"},
                      TodayFlag{"LanguageNotUtf8", {"--lang", "\xff\xfe"}, "--lang: expected a language code"},
                      TodayFlag{"LanguageWithASlash", {"--lang", "../en"}, "--lang: expected a language code"},
                      TodayFlag{"CardToStandardOutput", {"--card", "-"}, "--card -: standard output carries"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The XDG rules: no store below the current folder, relative places ignored.

TEST(Xdg, WithoutAUsableHomeTheRunIsInMemoryAfterOneWarning) {
    TempDir dir;
    // No --prefs is given, so the program has to choose a place itself. The XDG rules say that a
    // relative XDG_DATA_HOME is to be ignored.
    Outcome o = testing_support::runSooth({"--headless", "--frames", "2", "--ad-ready-at", "never"}, SOOTH_BIN, 60,
                                          {"HOME", "XDG_DATA_HOME=relative/data"});
    ASSERT_EQ(o.status, 0) << o.describe();
    ASSERT_EQ(o.warnings().size(), 1u) << o.describe();
    EXPECT_NE(o.warnings()[0].find("in memory"), std::string::npos) << o.warnings()[0];
    EXPECT_FALSE(fs::exists("relative/data"));
    EXPECT_FALSE(fs::exists(".local/share/sooth"));
}

// The same relative value, but now with a usable HOME: the store goes to the XDG default,
// .local/share below it, and no warning is due.
TEST(Xdg, ARelativeDataHomeIsIgnoredForTheOneBelowHome) {
    TempDir dir;
    Outcome o = testing_support::runSooth({"--headless", "--frames", "2", "--ad-ready-at", "never"}, SOOTH_BIN, 60,
                                          {"HOME=" + dir.path(), "XDG_DATA_HOME=relative/data"});
    ASSERT_EQ(o.status, 0) << o.describe();
    EXPECT_TRUE(o.warnings().empty()) << o.describe();
    EXPECT_TRUE(fs::is_regular_file(dir.file(".local/share/sooth/prefs.sqlite3")));
    EXPECT_FALSE(fs::exists("relative/data"));
}

// A window's start keeps more places (its size and place, decoded pictures): none below the
// current folder either.
TEST(Xdg, AWindowWithARelativeHomeKeepsNothingBelowTheCurrentFolder) {
    const std::string home = "sooth-relative-home";
    // Clears what an earlier run may have left, since a failed ASSERT below returns before the
    // folder is removed at the end.
    fs::remove_all(home);
    std::vector<std::string> env = testing_support::windowEnvironment();
    env.insert(env.end(), {"HOME=" + home, "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"});
    Outcome o = testing_support::runSooth({}, testing_support::harnessBin(), 60, env);
    ASSERT_EQ(o.status, 0) << o.describe();
    ASSERT_EQ(o.warnings().size(), 1u) << o.describe();
    EXPECT_NE(o.warnings()[0].find("in memory"), std::string::npos) << o.warnings()[0];
    // (The desktop's own libraries may keep their caches there; the program's places are what count.)
    EXPECT_FALSE(fs::exists(home + "/.cache/sooth"));
    // By the XDG defaults both the data and the state folder lie below .local, so this one check
    // covers the store and the window's place.
    EXPECT_FALSE(fs::exists(home + "/.local"));
    fs::remove_all(home);
}

}  // namespace

#endif
