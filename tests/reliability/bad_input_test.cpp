// Bad input of every kind given to the program: exit status 2 and one line on standard error that
// names the file (and line) and the fault; never a crash, a hang or a trace.
#ifdef SOOTH_BIN

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/screens.h"
#include "support/sooth_runs.h"
#include "support/test_world.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Outcome;
using testing_support::readFile;
using testing_support::writeFile;
using testing_support::TempDir;

// What a case gives the program, and the pieces its one line must hold.
struct Given {
    // runOn places these after its own arguments. The catalogue cases leave the list empty, and
    // their test body adds the scene and language.
    std::vector<std::string> args;
    // Each piece is searched for on its own, so the order of the pieces in the line is not
    // checked.
    std::vector<std::string> says;
};

// A case is a recipe, not ready data: make runs inside the test body, so the files it writes land
// in that test's own folder. The name becomes the last part of the gtest name, so it must be
// unique within its instantiation and hold only letters, digits and underscores.
struct BadInput {
    const char* name;
    std::function<Given(const TempDir&)> make;
};
// gtest finds this by argument-dependent lookup and prints the case's name in failures. Without
// it, the bytes of the struct would be printed.
void PrintTo(const BadInput& b, std::ostream* os) { *os << b.name; }

// Runs the program on the case's arguments, with a store of its own and a few frames.
Outcome runOn(const TempDir& dir, std::vector<std::string> args, const std::string& program = SOOTH_BIN) {
    // The store lies in the test's folder, so a run neither reads nor changes the store of another
    // test.
    std::vector<std::string> all = {"--headless", "--prefs", dir.file("prefs.sqlite3"), "--ad-ready-at", "never"};
    bool framesGiven = false;
    // A case about frames brings its own --frames, as NegativeFrames does with -5; adding the
    // default as well would give the flag twice. The others get 3 frames, so a run that wrongly
    // accepts its input still comes to an end.
    for (const std::string& a : args) framesGiven = framesGiven || a == "--frames";
    if (!framesGiven) all.insert(all.end(), {"--frames", "3"});
    all.insert(all.end(), args.begin(), args.end());
    return testing_support::runSooth(all, program);
}

// The ASSERT macros return from this function only, which is why it returns void. The callers make
// no further checks after it, so nothing runs on a result that was already rejected.
void expectOneLineNamingTheFault(const Outcome& o, const Given& given) {
    ASSERT_TRUE(o.exited) << o.describe();
    EXPECT_EQ(o.status, 2) << o.describe();
    std::vector<std::string> lines = o.lines();
    // This has to be an ASSERT: the checks below read lines[0], which does not exist when the
    // program printed nothing.
    ASSERT_EQ(lines.size(), 1u) << o.describe();
    // rfind with position 0 can match only at the very start, so this is a starts-with test.
    EXPECT_EQ(lines[0].rfind("sooth: ", 0), 0u) << lines[0];
    // One clear line: an echoed value is cut short rather than burying the message.
    EXPECT_LE(lines[0].size(), 400u) << lines[0];
    // The whole line goes into the failure message, so a piece that is not found can be compared
    // with what was really said.
    for (const std::string& piece : given.says) EXPECT_NE(lines[0].find(piece), std::string::npos) << lines[0];
}

// A copy of text with the first occurrence of from replaced by to, and the line it is on.
struct Edited {
    std::string text;
    // Counted from 1. The text before the change is untouched, so the number holds for the edited
    // copy as well.
    int line;
};
// Only the first occurrence is changed, so a case must pick a text whose first occurrence is the
// one it means.
Edited edited(const std::string& text, const std::string& from, const std::string& to) {
    std::size_t at = text.find(from);
    // When a shipped file is reworded the case fails with this message, rather than running on an
    // unchanged copy and failing for a reason that is hard to see.
    if (at == std::string::npos) throw std::logic_error("the shipped file no longer holds: " + from);
    return {text.substr(0, at) + to + text.substr(at + from.size()),
            1 + int(std::count(text.begin(), text.begin() + long(at), '\n'))};
}

// The result is a string in memory. The cases edit that and write it to their own folder, so the
// shipped file is left alone.
std::string shipped(const std::string& relative) { return readFile(std::string(SOOTH_DATA_DIR) + "/" + relative); }

// --config FILE holding the shipped settings with one thing changed.
Given settingsWith(const TempDir& dir, const std::string& from, const std::string& to, const std::string& fault,
                   bool withLine = true) {
    Edited e = edited(shipped("config/sooth.toml"), from, to);
    std::string file = dir.file("sooth.toml");
    writeFile(file, e.text);
    return {{"--config", file}, {file + (withLine ? ":" + std::to_string(e.line) + ":" : ":"), fault}};
}

// --scene FILE.json holding a shipped scene with one thing changed.
Given sceneWith(const TempDir& dir, const std::string& scene, const std::string& from, const std::string& to,
                const std::string& fault, bool withLine = false) {
    Edited e = edited(shipped("scenes/" + scene + ".json"), from, to);
    std::string file = dir.file(scene + ".json");
    writeFile(file, e.text);
    // Here the line is off by default: most scene faults are known by object, field or file name,
    // and only the syntax error case asks for a line.
    return {{"--scene", file}, {file + (withLine ? ":" + std::to_string(e.line) + ":" : ":"), fault}};
}

// For scenes written from scratch, where no shipped text is edited and so no line number is at
// hand to expect.
Given sceneText(const TempDir& dir, const std::string& text, const std::string& fault) {
    std::string file = dir.file("scene.json");
    writeFile(file, text);
    return {{"--scene", file}, {file + ":", fault}};
}

// A scene whose objects are nested depth levels deep, each the only child of the one above.
std::string nestedScene(int depth) {
    // Depth 2 gives {"objects": [{"name": "o0", "children": [{"name": "o1", "children": []}]}]}.
    // The first loop opens the levels, the second closes them, and the last "]}" closes the outer
    // list and object. The JSON is well formed at any depth, so only the nesting can be at fault.
    std::string text = "{\"objects\": [";
    for (int i = 0; i < depth; ++i) text += "{\"name\": \"o" + std::to_string(i) + "\", \"children\": [";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
}

// Holds no state. The four instantiations below feed the same test body, and their prefixes keep
// equal case names such as SyntaxError apart.
class BadInputs : public ::testing::TestWithParam<BadInput> {};

TEST_P(BadInputs, EndWithStatusTwoAndOneLineNamingTheFault) {
    TempDir dir;
    // make must come before the run because it writes the files the arguments name, and dir has to
    // outlive both.
    Given given = GetParam().make(dir);
    expectOneLineNamingTheFault(runOn(dir, given.args), given);
}

// Far above the 400 characters allowed for the message, so an uncut echo would fail. It also stays
// under the 128 KiB that Linux commonly allows for one argument; a longer one would stop the start
// itself, before the program could judge it.
const std::string kLong(100000, 'x');

// The lambda at the end turns the case name into the test name, giving
// Arguments/BadInputs.EndWithStatusTwoAndOneLineNamingTheFault/UnknownFlag instead of a bare
// index.
INSTANTIATE_TEST_SUITE_P(
    Arguments, BadInputs,
    ::testing::Values(
        BadInput{"UnknownFlag",
                 [](const TempDir&) {
                     return Given{{"--bogus"}, {"--bogus", "not expected"}};
                 }},
        BadInput{"DayNotInTheCalendar",
                 [](const TempDir&) {
                     // The form is right, but February 2026 has 28 days, so a check of digits and
                     // dashes alone would let it pass.
                     return Given{{"--today", "2026-02-30"}, {"--today: 2026-02-30", "expected a real date"}};
                 }},
        BadInput{"ZeroFps",
                 [](const TempDir&) {
                     return Given{{"--fps", "0"}, {"--fps: 0", "must be above 0"}};
                 }},
        BadInput{"NegativeFrames",
                 [](const TempDir&) {
                     return Given{{"--frames", "-5"}, {"--frames: Value -5", "not in range 0 to"}};
                 }},
        BadInput{"TenThousandCharacterLanguage",
                 [](const TempDir&) {
                     return Given{{"--lang", std::string(10000, 'a')}, {"--lang", "expected a language code"}};
                 }},
        BadInput{"LanguageNotUtf8",
                 [](const TempDir&) {
                     // The bytes FF and FE occur nowhere in valid UTF-8. The expected pieces name
                     // the flag and the fault but not the value.
                     return Given{{"--lang", "\xff\xfe"}, {"--lang", "expected a language code"}};
                 }},
        BadInput{"HugeDumpFileName",
                 [](const TempDir&) {
                     // With one frame to run, frame 5 is not reached, so the dump is refused up
                     // front. Only the first three x's are expected, which leaves open where the
                     // long name is cut.
                     return Given{{"--frames", "1", "--dump", "5:" + kLong}, {"frame 5 of xxx", "is not run"}};
                 }},
        BadInput{"FileNameWithANewline",
                 [](const TempDir& d) {
                     // The newline must come out as '?', or the message would break into two lines
                     // and fail the one-line check. The file is not created, so opening it fails.
                     return Given{{"--config", d.file("a\nb.toml")}, {"a?b.toml", "cannot open settings file"}};
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    InputScripts, BadInputs,
    ::testing::Values(
        BadInput{"NotAnEvent",
                 [](const TempDir&) {
                     return Given{{"--input", "tap@soon"}, {"input script", "'tap@soon'", "expected"}};
                 }},
        BadInput{"UnknownKey",
                 [](const TempDir&) {
                     return Given{{"--input", "key@5:f5"}, {"input script", "'key@5:f5'", "unknown key"}};
                 }},
        BadInput{"MoveWithoutAPoint",
                 [](const TempDir&) {
                     // The quoted event is the move, although the down before it has no point
                     // either: only the move is refused for that.
                     return Given{{"--input", "down@1,move@3"}, {"input script", "'move@3'", "needs a point"}};
                 }},
        BadInput{"TrailingComma",
                 [](const TempDir&) {
                     return Given{{"--input", "tap@5,"}, {"input script", "ends with a comma"}};
                 }},
        BadInput{"NoSuchObject",
                 [](const TempDir&) {
                     // The event itself is well formed; the fault lies in the name, which matches
                     // no object of the scene.
                     return Given{{"--input", "tap@5:Nobody"}, {"input script", "no object named 'Nobody'"}};
                 }},
        BadInput{"NewlineInAnEvent",
                 [](const TempDir&) {
                     // A newline does not separate events, so both lines count as one bad event,
                     // echoed with '?' in place of the newline. The piece has no closing quote, so
                     // the echo may go on after "key".
                     return Given{{"--input", "tap@5\nkey@6:space"}, {"input script", "'tap@5?key"}};
                 }},
        BadInput{
            "HugeObjectName",
            [](const TempDir&) {
                // The length limit is the fault reported here, not the unknown object name.
                return Given{{"--input", "tap@5:" + kLong}, {"input script", "an event is at most 200 characters"}};
            }}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Settings, BadInputs,
    ::testing::Values(
        BadInput{"SyntaxError", [](const TempDir& d) { return settingsWith(d, "[ads]", "[ads", "expected ']'"); }},
        BadInput{"NumberGivenAsText",
                 [](const TempDir& d) {
                     return settingsWith(d, "load_delay = 2.0", "load_delay = \"soon\"",
                                         "ads.load_delay must be a number");
                 }},
        BadInput{"IdentifierGivenAsNumber",
                 [](const TempDir& d) {
                     return settingsWith(d, "interstitial_id = \"house-interstitial-sooth-ball\"",
                                         "interstitial_id = 5", "screens.ball.interstitial_id must be a text");
                 }},
        BadInput{"EmptyIdentifier",
                 [](const TempDir& d) {
                     return settingsWith(d, "ad_application_id = \"house-app-sooth-story\"", "ad_application_id = \"\"",
                                         "screens.story.ad_application_id must not be empty");
                 }},
        BadInput{"BlankIdentifier",
                 [](const TempDir& d) {
                     // Three spaces must be refused with the same message as an empty text, so a
                     // plain test for length zero would not be enough.
                     return settingsWith(d, "interstitial_id = \"house-interstitial-sooth-story\"",
                                         "interstitial_id = \"   \"",
                                         "screens.story.interstitial_id must not be empty");
                 }},
        BadInput{"UnknownScene",
                 [](const TempDir& d) {
                     // The installed screens follow, in order; settings_test holds the whole line.
                     return settingsWith(d, "default_scene = \"ball\"", "default_scene = \"globe\"",
                                         "default_scene must be \"ball\"");
                 }},
        BadInput{"UnknownSetting",
                 [](const TempDir& d) {
                     // The change removes a known setting and adds an unknown one, and it is the
                     // unknown one that must be named.
                     return settingsWith(d, "interstitial_id = \"house-interstitial-sooth-ball\"", "colour = \"blue\"",
                                         "unknown setting screens.ball.colour");
                 }},
        BadInput{"NotUtf8",
                 [](const TempDir& d) {
                     // The bad bytes sit inside a quoted value, where the TOML is otherwise well
                     // formed, so only the encoding can be at fault.
                     return settingsWith(d, "house-app-sooth-ball", "house-\xff\xfe-ball", "invalid utf-8");
                 }},
        BadInput{"Folder",
                 [](const TempDir& d) {
                     // On Linux a folder can be opened for reading and fails only at the first
                     // read, so a successful open does not prove that there is a file.
                     fs::create_directory(d.file("sooth.toml"));
                     return Given{{"--config", d.file("sooth.toml")},
                                  {d.file("sooth.toml") + ": cannot open settings file"}};
                 }},
        BadInput{
            "Missing",
            [](const TempDir& d) {
                return Given{{"--config", d.file("none.toml")}, {d.file("none.toml") + ": cannot open settings file"}};
            }}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Scenes, BadInputs,
    ::testing::Values(
        BadInput{"SyntaxError",
                 [](const TempDir& d) {
                     // The stray comma is on the line where the replaced text begins, so the
                     // edit's line is also the line of the error.
                     return sceneWith(d, "ball", "\"objects\": [", "\"objects\": [,", "syntax error", true);
                 }},
        BadInput{"MissingBinding",
                 [](const TempDir& d) {
                     // The comma and space after the pair go with it, so the rest stays valid JSON
                     // and the fault is the binding, not the syntax.
                     return sceneWith(d, "ball", "\"Logo_Text\": \"Logo_Text\", ", "",
                                      "Ball: field 'Logo_Text': missing binding");
                 }},
        BadInput{"BindingToNoObject",
                 [](const TempDir& d) {
                     return sceneWith(d, "ball", "\"Logo_Text\": \"Logo_Text\"", "\"Logo_Text\": \"Nowhere\"",
                                      "'Nowhere', but the scene has no such object");
                 }},
        BadInput{"WrongType",
                 [](const TempDir& d) {
                     return sceneWith(d, "ball", "\"Logo_Text\": \"Logo_Text\"", "\"Logo_Text\": 5",
                                      "field 'Logo_Text': expects a text");
                 }},
        BadInput{"UnknownComponent",
                 [](const TempDir& d) {
                     return sceneWith(d, "story", "\"type\": \"csRotate\"", "\"type\": \"csRotor\"",
                                      "unknown component type 'csRotor'");
                 }},
        BadInput{"MissingPicture",
                 [](const TempDir& d) {
                     // Two names are expected in the one line: the scene file that asks for the
                     // picture and the picture that cannot be opened.
                     return sceneWith(d, "ball", "pictures/splash_background.png", "pictures/no_such_picture.png",
                                      "pictures/no_such_picture.png: cannot open file");
                 }},
        BadInput{"MissingSound",
                 [](const TempDir& d) {
                     return sceneWith(d, "story", "sounds/chime_sphere.wav", "sounds/no_such_sound.wav",
                                      "sounds/no_such_sound.wav: cannot open file");
                 }},
        BadInput{"NotAnObject", [](const TempDir& d) { return sceneText(d, "[]", "the scene must be a JSON object"); }},
        BadInput{"Empty", [](const TempDir& d) { return sceneText(d, "", "unexpected end of input"); }},
        BadInput{"ObjectsNestedTwentyThousandDeep",
                 [](const TempDir& d) { return sceneText(d, nestedScene(20000), "nested more than 64 levels deep"); }},
        BadInput{
            "Folder",
            [](const TempDir& d) {
                // The folder takes the very name that the scene argument gives.
                fs::create_directory(d.file("scene.json"));
                return Given{{"--scene", d.file("scene.json")}, {d.file("scene.json") + ": cannot open scene file"}};
            }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Catalogues are read from the program's own data folder, so these cases run a private copy of
// the program beside a data folder whose Ball catalogues are copies (the real files stay as they are).

class DamagedCatalogue : public ::testing::TestWithParam<BadInput> {
protected:
    // gtest makes two suites of this class, Files/DamagedCatalogue for the parameterised cases and
    // DamagedCatalogue for the plain test, so this runs once for each and each gets a private
    // installation.
    static void SetUpTestSuite() {
        install_ = new TempDir();
        fs::create_directories(install_->file("bin"));
        fs::create_directories(install_->file("share/sooth/catalogues"));
        std::error_code ec;
        // A hard link has no target to be traced back to, so the program's path stays inside this
        // installation and so does the data folder found beside it. Linking fails across file
        // systems, and then a real copy is made.
        fs::create_hard_link(SOOTH_BIN, program(), ec);
        if (ec) fs::copy_file(SOOTH_BIN, program());
        const std::string data = SOOTH_DATA_DIR;
        // These parts are only read, so links are enough. canonical makes the targets absolute; a
        // relative target would be resolved from the link's own folder. The catalogues are not in
        // the list, because that folder must be a real one to hold the copied Ball folder.
        for (const char* part : {"config", "pictures", "scenes", "shaders", "sounds"})
            fs::create_directory_symlink(fs::canonical(data + "/" + part), install_->file("share/sooth/") + part);
        // Ball is left out because SetUp puts a fresh copy there; a link would lead the damage
        // into the real files.
        for (const std::string& screen : platform::installedScreens(data))
            if (screen != "ball")
                fs::create_directory_symlink(fs::canonical(data + "/catalogues/" + screen),
                                             install_->file("share/sooth/catalogues/" + screen));
    }
    static void TearDownTestSuite() { delete install_; }
    void SetUp() override {
        std::string ball = install_->file("share/sooth/catalogues/ball");
        // Runs before every test, since the one before may have left a damaged file, a pipe or a
        // folder in place of the catalogue. remove_all takes any of these and accepts a missing
        // folder, as on the first test.
        fs::remove_all(ball);
        fs::copy(fs::canonical(std::string(SOOTH_DATA_DIR) + "/catalogues/ball"), ball, fs::copy_options::recursive);
    }
    // bin/sooth and share/sooth lie side by side in the installation, the layout by which the
    // program finds its data.
    static std::string program() { return install_->file("bin/sooth"); }

public:
    // The French catalogue of the private data folder.
    static std::string french() { return install_->file("share/sooth/catalogues/ball/texts_fr.txt"); }
    // The French language file, which names that catalogue.
    static std::string frenchTexts() { return install_->file("share/sooth/catalogues/ball/languages/fr.toml"); }
    static std::vector<std::string> frenchLines() {
        std::vector<std::string> lines;
        std::istringstream in(readFile(french()));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // Every line gets its newline back, the last one too, so an emptied element stays in the file
    // as a blank line and the lines after it keep their numbers.
    static void writeFrench(const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        writeFile(french(), text);
    }

private:
    // Static because the suite set-up and the static helpers use it without a test object. It is
    // valid only between SetUpTestSuite and TearDownTestSuite, so the helpers may be called from
    // within a test but not while the cases are being registered.
    static TempDir* install_;
};
TempDir* DamagedCatalogue::install_ = nullptr;

TEST_P(DamagedCatalogue, EndsWithStatusTwoAndOneLineNamingTheFileAndLine) {
    TempDir dir;
    Given given = GetParam().make(dir);
    // The damage is in the French Ball catalogue, so the run must ask for that screen and language
    // to meet it.
    given.args.insert(given.args.end(), {"--scene", "ball", "--lang", "fr"});
    expectOneLineNamingTheFault(runOn(dir, given.args, program()), given);
}

// The unchanged copy runs: the cases fail for their fault alone.
TEST_F(DamagedCatalogue, TheUnchangedCopyRuns) {
    TempDir dir;
    Outcome o = runOn(dir, {"--scene", "ball", "--lang", "fr"}, program());
    EXPECT_EQ(o.status, 0) << o.describe();
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedCatalogue,
    ::testing::Values(
        BadInput{"EmptyEntry",
                 [](const TempDir&) {
                     auto lines = DamagedCatalogue::frenchLines();
                     lines[4] = "";
                     DamagedCatalogue::writeFrench(lines);
                     return Given{{}, {DamagedCatalogue::french() + ":5: empty entry"}};
                 }},
        BadInput{"EntryNotUtf8",
                 [](const TempDir&) {
                     auto lines = DamagedCatalogue::frenchLines();
                     lines[6] = "\xff\xfe";
                     DamagedCatalogue::writeFrench(lines);
                     return Given{{}, {DamagedCatalogue::french() + ":7: not valid UTF-8"}};
                 }},
        BadInput{"RepeatedEntry",
                 [](const TempDir&) {
                     auto lines = DamagedCatalogue::frenchLines();
                     lines[9] = lines[2];
                     DamagedCatalogue::writeFrench(lines);
                     return Given{{}, {DamagedCatalogue::french() + ":10: repeats line 3"}};
                 }},
        BadInput{"OneEntryShort",
                 [](const TempDir&) {
                     auto lines = DamagedCatalogue::frenchLines();
                     // Taken before the last line is dropped: a file of 90 lines gives "holds 89
                     // entries, expected 90". The fault belongs to the whole file, so no line is
                     // named.
                     std::size_t full = lines.size();
                     lines.pop_back();
                     DamagedCatalogue::writeFrench(lines);
                     return Given{{},
                                  {DamagedCatalogue::french() + ": holds " + std::to_string(full - 1) +
                                   " entries, expected " + std::to_string(full)}};
                 }},
        BadInput{"Missing",
                 [](const TempDir&) {
                     fs::remove(DamagedCatalogue::french());
                     return Given{{}, {DamagedCatalogue::french() + ": cannot open catalogue"}};
                 }},
        // A NUL would cut the stored sentence short; the other forms are not UTF-8 at all.
        BadInput{"EntryWithANul",
                 [](const TempDir&) {
                     auto lines = DamagedCatalogue::frenchLines();
                     // The length is needed because a plain literal would end at the NUL. The 12
                     // bytes are 5 for "Avant", 1 NUL, 3 for "apr", 2 for the accented letter and
                     // 1 for "s".
                     lines[3] = std::string("Avant\0apr\xC3\xA8s", 12);
                     DamagedCatalogue::writeFrench(lines);
                     return Given{{}, {DamagedCatalogue::french() + ":4: not valid UTF-8"}};
                 }},
        BadInput{"EntryWithAnOverlongForm",
                 [](const TempDir&) {
                     auto lines = DamagedCatalogue::frenchLines();
                     // C0 AF spells '/' (2F) in two bytes, though it fits in one. UTF-8 forbids
                     // such longer forms, so a decoder that only combines the bits would accept
                     // it.
                     lines[5] = "Le \xC0\xAF chemin";
                     DamagedCatalogue::writeFrench(lines);
                     return Given{{}, {DamagedCatalogue::french() + ":6: not valid UTF-8"}};
                 }},
        BadInput{"EntryWithASurrogate",
                 [](const TempDir&) {
                     auto lines = DamagedCatalogue::frenchLines();
                     // ED A0 80 has the shape of a three-byte character but decodes to D800, a
                     // surrogate, which UTF-8 may not encode.
                     lines[7] = "Une \xED\xA0\x80 moiti\xC3\xA9";
                     DamagedCatalogue::writeFrench(lines);
                     return Given{{}, {DamagedCatalogue::french() + ":8: not valid UTF-8"}};
                 }},
        // A pipe nobody writes to hung the program before.
        BadInput{"Pipe",
                 [](const TempDir&) {
                     // The name must be free before mkfifo can take it. Opening a pipe to read
                     // waits until someone opens it to write, so the kind of file has to be known
                     // before a blocking open.
                     fs::remove(DamagedCatalogue::french());
                     ::mkfifo(DamagedCatalogue::french().c_str(), 0600);
                     return Given{{}, {DamagedCatalogue::french() + ": cannot open catalogue (it is a pipe)"}};
                 }},
        BadInput{"Folder",
                 [](const TempDir&) {
                     fs::remove(DamagedCatalogue::french());
                     fs::create_directory(DamagedCatalogue::french());
                     return Given{{}, {DamagedCatalogue::french() + ": cannot open catalogue (it is a folder)"}};
                 }},
        // The language file that names the catalogue is checked as strictly.
        BadInput{"LanguageFileWithAMisspeltKey",
                 [](const TempDir&) {
                     std::string file = DamagedCatalogue::frenchTexts();
                     // The new key still holds the old one's value, so the file parses and the
                     // fault is the key now lacking. The expected text leaves a gap between the
                     // file name and the fault, so the edit's line is not used.
                     Edited e = edited(readFile(file), "Otziv_Up = ", "Otziv_Upp = ");
                     writeFile(file, e.text);
                     return Given{{}, {file + ":", ": [interface] lacks Otziv_Up"}};
                 }},
        BadInput{
            "LanguageFileWithAWrongType",
            [](const TempDir&) {
                std::string file = DamagedCatalogue::frenchTexts();
                // 90.5 is a valid TOML number, so the parser accepts it and only the check for a
                // whole number can refuse it, at the line of the edit.
                Edited e = edited(readFile(file), "entries = 90", "entries = 90.5");
                writeFile(file, e.text);
                return Given{{}, {file + ":" + std::to_string(e.line) + ": first_view.entries must be a whole number"}};
            }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

#endif
