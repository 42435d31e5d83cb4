// The command line of sooth: what a good one gives and the one line for each bad one.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "options.h"
#include "support/sooth_runs.h"

namespace {

// Runs runner::parseOptions inside the test process and compares the options it returns, the help
// text it fills in or the std::invalid_argument it throws with what is expected. The helper here
// builds the argument array for those calls, so a test lists only what follows the program's name.
// The tests of good lines read the returned fields, and the table of bad lines goes through the
// same helper and compares the caught message. Help for the subcommands comes instead from running
// sooth as a separate process, and the same layout checks are then applied to both sources.
runner::RunOptions parse(std::vector<std::string> args, std::string* help = nullptr) {
    // The parser gets the layout that main gets, with the program's name in slot 0, so this must
    // happen before the pointers are collected: inserting later could move the strings and leave
    // those pointers dangling.
    args.insert(args.begin(), "sooth");
    std::vector<char*> argv;
    argv.reserve(args.size());
    for (std::string& a : args) argv.push_back(a.data());
    // As for main, the array ends in a null pointer that the count leaves out: for {"--help"} the
    // count is 2 and argv holds 3 entries.
    argv.push_back(nullptr);
    std::string text;
    runner::RunOptions o = runner::parseOptions(int(args.size()), argv.data(), text);
    // Reached only when the parser returns. On a bad line the exception passes through and the
    // caller's string keeps its old value.
    if (help) *help = text;
    return o;
}

TEST(Options, DefaultsWithoutArguments) {
    runner::RunOptions o = parse({});
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.scene, "");
    // The fields tested as booleans tell "not given" apart from a given value, so a seed of 0 on
    // the command line still differs from no seed.
    EXPECT_FALSE(o.lang);
    // Frames are numbered from 0, so with this default the last frame that can be dumped is 599;
    // the DumpBeyondTheDefaultFrames case below is refused for asking for 600.
    EXPECT_EQ(o.frames, 600);
    EXPECT_DOUBLE_EQ(o.fps, 60);
    EXPECT_FALSE(o.size);
    EXPECT_FALSE(o.today);
    EXPECT_FALSE(o.seed);
    EXPECT_FALSE(o.adReadyAt);
    EXPECT_FALSE(o.adNever);
}

TEST(Options, AFullHeadlessLineIsRead) {
    // Several values sit on an edge: 29 February exists because 2024 is a leap year, the seed is
    // the largest 64-bit number, and the dump at 699 is the last of 700 frames.
    runner::RunOptions o = parse({"--scene",
                                  "story",
                                  "--lang",
                                  "pt-BR",
                                  "--prefs",
                                  "/tmp/p.sqlite3",
                                  "--config",
                                  "/tmp/c.toml",
                                  "--headless",
                                  "--frames",
                                  "700",
                                  "--fps",
                                  "30",
                                  "--today",
                                  "2024-02-29",
                                  "--seed",
                                  "18446744073709551615",
                                  "--input",
                                  "tap@600,key@650:escape",
                                  "--dump",
                                  "600:a.json",
                                  "--dump",
                                  "699:b.json",
                                  "--screenshot",
                                  "10:s.png",
                                  "--ad-ready-at",
                                  "2.5",
                                  "--size",
                                  "720x1280",
                                  "--editor"});
    EXPECT_EQ(o.scene, "story");
    EXPECT_EQ(o.lang, "pt-BR");
    EXPECT_EQ(o.prefs, "/tmp/p.sqlite3");
    EXPECT_EQ(o.config, "/tmp/c.toml");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 700);
    EXPECT_DOUBLE_EQ(o.fps, 30);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(o.today, (platform::Date{2024, 2, 29}));
    // This is 2^64-1, which no signed 64-bit type can hold; one more is refused in
    // SeedBeyond64Bits.
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.input, "tap@600,key@650:escape");
    // A repeated --dump adds to the list rather than replacing the earlier one, and the pairs keep
    // the order of the command line.
    EXPECT_EQ(o.dumps, (std::vector<std::pair<int, std::string>>{{600, "a.json"}, {699, "b.json"}}));
    EXPECT_EQ(o.screenshots, (std::vector<std::pair<int, std::string>>{{10, "s.png"}}));
    EXPECT_EQ(o.adReadyAt, 2.5);
    EXPECT_EQ(o.size, (std::pair{720, 1280}));
    EXPECT_TRUE(o.editor);
    // The word "never" sets a flag of its own, while a number of seconds goes to adReadyAt.
    EXPECT_TRUE(parse({"--headless", "--ad-ready-at", "never"}).adNever);
}

TEST(Options, AWindowedLineIsRead) {
    // --display-rate and --verbose exclude --headless, so they cannot join the long line of the
    // test above and need a windowed one.
    runner::RunOptions o = parse({"--size", "1280x720", "--display-rate", "143.9", "--verbose", "--fullscreen"});
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.size, (std::pair{1280, 720}));
    EXPECT_DOUBLE_EQ(o.displayRate, 143.9);
    EXPECT_TRUE(o.verbose);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_TRUE(parse({"--version"}).version);
    // Zero means the rate was not given. It cannot be mistaken for a given rate, since a rate has
    // to lie between 10 and 1000 Hz.
    EXPECT_DOUBLE_EQ(parse({}).displayRate, 0);
}

// CLI11 alone would read "010" as octal and wrap a seed of "-1" round to 2^64-1.
TEST(Options, NumbersAreDecimalWhateverTheirLeadingZeros) {
    // Read as octal, "010" would be 8 and "0017" would be 15, and "09" would not be a number at
    // all, so these values tell the two readings apart.
    runner::RunOptions o = parse({"--headless", "--frames", "010", "--seed", "0017", "--fps", "030", "--size",
                                  "0720x01280", "--dump", "09:a.json", "--ad-ready-at", "010"});
    EXPECT_EQ(o.frames, 10);
    EXPECT_EQ(o.seed, 17u);
    EXPECT_DOUBLE_EQ(o.fps, 30);
    EXPECT_EQ(o.size, (std::pair{720, 1280}));
    EXPECT_EQ(o.dumps, (std::vector<std::pair<int, std::string>>{{9, "a.json"}}));
    EXPECT_EQ(o.adReadyAt, 10);
    // A run of no frames is a valid request, but it leaves no frame to capture:
    // ScreenshotBeyondFrames shows that even frame 0 is then refused.
    EXPECT_EQ(parse({"--headless", "--frames", "0"}).frames, 0);
    // The comparison also proves that the seed was set, because an empty optional does not equal
    // 0.
    EXPECT_EQ(parse({"--headless", "--seed", "000"}).seed, 0u);
}

TEST(Options, HelpDocumentsEveryFlagAndTheInputGrammar) {
    std::string help;
    // Asking for help is reported through a field and the text is handed back, so the parser
    // neither ends the process nor throws here.
    EXPECT_TRUE(parse({"--help"}, &help).help);
    // This is a plain substring search, so it proves that the flag is mentioned somewhere; the
    // layout and grouping are left to the tests below.
    for (const char* flag :
         {"--scene", "--lang", "--prefs", "--config", "--headless", "--frames", "--fps", "--today", "--seed", "--input",
          "--dump", "--screenshot", "--ad-ready-at", "--size", "--editor", "--display-rate", "--verbose", "--version"})
        EXPECT_NE(help.find(flag), std::string::npos) << flag;
    for (const char* form : {"tap@F", "tap@F:X,Y", "tap@F:NAME", "down@F", "move@F", "up@F", "key@F:KEY", "escape",
                             "space", "enter", "F11", "Alt+Enter", "Ctrl+Q", "$XDG_STATE_HOME/sooth/window"})
        EXPECT_NE(help.find(form), std::string::npos) << form;
}

// Each flag's line holds its description: a left column grown past its width (by "Needs:
// --headless" once) pushes the description onto a line of its own.
void expectEachFlagOnOneLine(const std::string& help) {
    // Takes the text from "Options:" to the first blank line after it. Without such a blank line
    // the search gives npos, and substr then keeps everything to the end.
    std::istringstream lines(help.substr(0, help.find("\n\n", help.find("Options:"))));
    for (std::string line; std::getline(lines, line);) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. Headings and continuation lines do not start with two spaces and a dash and are
        // skipped.
        if (line.rfind("  -", 0) != 0) continue;
        // The search starts after the two spaces of the indent, so what it finds is the gap
        // between the columns. In "  -h,--help" followed by its description the gap begins at
        // index 11; a flag alone on its line has none.
        EXPECT_NE(line.find("  ", 2), std::string::npos) << line;
    }
}

TEST(Options, HelpKeepsEachFlagAndItsDescriptionOnOneLine) {
    std::string help;
    parse({"--help"}, &help);
    expectEachFlagOnOneLine(help);
    // The subcommands' helps share the layout ("--enable Excludes: --disable" once).
    for (const char* command : {"today", "notify", "history"}) {
        SCOPED_TRACE(command);
        // Here the help is what the program prints on standard output, since the parser called by
        // parse is not used for the subcommands in this test.
        testing_support::Outcome run = testing_support::runSooth({command, "--help"});
        ASSERT_TRUE(run.exited && run.status == 0) << run.describe();
        expectEachFlagOnOneLine(run.out);
    }
}

// A help a person can read in a terminal of 80 columns: the user's flags first, those for tests
// and screenshots in a group of their own after them, one wording for --help, every exit status.
TEST(Options, EveryHelpFitsEightyColumnsWithTheTestingFlagsInTheirOwnGroupAfterTheUsersOnes) {
    std::string mainHelp;
    parse({"--help"}, &mainHelp);
    std::vector<std::pair<std::string, std::string>> helps = {{"sooth", mainHelp}};
    for (const char* command : {"today", "notify", "history"}) {
        testing_support::Outcome run = testing_support::runSooth({command, "--help"});
        ASSERT_TRUE(run.exited && run.status == 0) << run.describe();
        helps.emplace_back(std::string("sooth ") + command, run.out);
    }
    for (const auto& [command, help] : helps) {
        SCOPED_TRACE(command);
        std::istringstream lines(help);
        // The size is in bytes, so a character outside ASCII counts more than once. A line of
        // exactly 80 passes.
        for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
        EXPECT_NE(help.find("  -h,--help                    Show this help and exit\n"), std::string::npos);
        // The number must follow "Exit status:", a semicolon or a line break, then at least one
        // space, and a space must come after it. So "; 2 " counts as status 2, while the 0 in "80
        // columns" does not count as status 0.
        for (const char* status : {"0", "1", "2"})
            EXPECT_TRUE(std::regex_search(help, std::regex(std::string("(Exit status:|;|\\n) +") + status + " ")))
                << "exit status " << status;
    }
    // The leading line break in both searches ties each heading to the start of a line, so the
    // words inside a description are not taken for it.
    const std::size_t users = mainHelp.find("\nOptions:\n"), testing = mainHelp.find("\nTesting and screenshots:\n");
    ASSERT_NE(users, std::string::npos);
    // Must stop the test here: npos is the largest position, so a missing heading would pass the
    // order check below and make groupOf answer "users" for any flag it finds.
    ASSERT_NE(testing, std::string::npos);
    EXPECT_LT(users, testing);
    // A flag belongs to the group whose heading it follows, judged by its position alone. The line
    // break and indent before it and the space after it pick out the flag's own line. A missing
    // flag gives npos and would be answered as "testing", so the check inside reports it first; a
    // fatal ASSERT cannot be used in a lambda that returns a value.
    auto groupOf = [&](const std::string& flag) {
        std::size_t at = mainHelp.find("\n  " + flag + " ");
        EXPECT_NE(at, std::string::npos) << flag;
        return at > testing ? "testing" : "users";
    };
    for (const char* flag : {"--scene", "--lang", "--prefs", "--config", "--size", "--fullscreen", "--reduce-motion",
                             "--display-rate", "--verbose", "--version"})
        EXPECT_STREQ(groupOf(flag), "users") << flag;
    for (const char* flag : {"--headless", "--frames", "--fps", "--today", "--seed", "--input", "--dump",
                             "--screenshot", "--ad-ready-at", "--editor"})
        EXPECT_STREQ(groupOf(flag), "testing") << flag;
}

// One refused command line. The arguments leave out the program's name, which parse adds.
struct BadLine {
    // Also becomes the last part of the test's name, so it must be unique in the table and made of
    // characters GoogleTest accepts there, with no spaces or dashes.
    const char* name;
    std::vector<std::string> args;
    const char* message;  // the start of the line
};
// GoogleTest finds this by the argument's type, so it has to stay in the same namespace as
// BadLine. Failures then show the name instead of a dump of the struct.
void PrintTo(const BadLine& c, std::ostream* os) { *os << c.name; }

class BadLines : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadLines, ThrowOneShortLine) {
    try {
        parse(GetParam().args);
        // Reached only if the bad line was accepted. An exception of another type is not caught
        // below, and GoogleTest reports it as a failure.
        FAIL() << "accepted";
    } catch (const std::invalid_argument& e) {
        std::string what = e.what();
        // Arguments may hold line breaks themselves; the table expects "a\nb" to come back as
        // "a?b".
        EXPECT_EQ(what.find('\n'), std::string::npos) << what;
        // Keeps a huge argument from flooding the terminal: the cases with 10000 characters must
        // come back shortened.
        EXPECT_LE(what.size(), 200u) << what;
        // Compares the beginning only, which lets a case leave out the rest, as HugeFps does with
        // the first three of its nines.
        EXPECT_EQ(what.rfind(GetParam().message, 0), 0u) << what;
    }
}

// Expected texts repeat the argument as it was typed, so " 30" leaves two spaces after "--fps:"
// and an empty value leaves ": :". Frame checks compare with the count: --frames 10 runs 0 to 9,
// so a dump at 10 is refused. The seed 18446744073709551616 is 2^64, the first that no longer
// fits. The lambda at the end turns the names into test names.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadLines,
    ::testing::Values(
        BadLine{"UnknownFlag", {"--bogus"}, "The following argument was not expected: --bogus"},
        BadLine{"StrayArgument", {"ball"}, "The following argument was not expected: ball"},
        BadLine{"FpsZero", {"--headless", "--fps", "0"}, "--fps: 0: must be above 0 and at most 1000"},
        BadLine{"FpsNegative", {"--headless", "--fps", "-30"}, "--fps: -30: must be above 0 and at most 1000"},
        BadLine{"FpsNotANumber", {"--headless", "--fps", "nan"}, "--fps: nan: expected a number"},
        BadLine{"FpsText", {"--headless", "--fps", "fast"}, "--fps: fast: expected a number"},
        // Number flags take decimal digits only: what strtod or a stream would also read is refused.
        BadLine{"FpsHexFloat", {"--headless", "--fps", "0x1Ep0"}, "--fps: 0x1Ep0: expected a number"},
        BadLine{"FpsExponent", {"--headless", "--fps", "3e1"}, "--fps: 3e1: expected a number"},
        BadLine{"FpsInfinity", {"--headless", "--fps", "inf"}, "--fps: inf: expected a number"},
        BadLine{"FpsLeadingSpace", {"--headless", "--fps", " 30"}, "--fps:  30: expected a number"},
        BadLine{"FpsPlusSign", {"--headless", "--fps", "+30"}, "--fps: +30: expected a number"},
        BadLine{"FramesNegative", {"--headless", "--frames", "-1"}, "--frames: Value -1 not in range 0 to 2147483647"},
        BadLine{"FramesText", {"--headless", "--frames", "many"}, "--frames: many: expected a whole number"},
        BadLine{"FramesEmpty", {"--headless", "--frames", ""}, "--frames: : expected a whole number"},
        BadLine{"FramesHex", {"--headless", "--frames", "0x10"}, "--frames: 0x10: expected a whole number"},
        BadLine{"FramesLeadingSpace", {"--headless", "--frames", " 5"}, "--frames:  5: expected a whole number"},
        BadLine{"FramesFraction", {"--headless", "--frames", "5.5"}, "--frames: 5.5: expected a whole number"},
        BadLine{"FramesBeyondInt",
                {"--headless", "--frames", "99999999999"},
                "--frames: Value 99999999999 not in range 0 to 2147483647"},
        BadLine{"AdReadyExponent", {"--headless", "--ad-ready-at", "1e1"}, "--ad-ready-at: 1e1: expected seconds"},
        BadLine{"SeedHex", {"--headless", "--seed", "0x10"}, "--seed: 0x10: expected a whole number"},
        BadLine{"TodayNotInTheCalendar",
                {"--headless", "--today", "2026-02-30"},
                "--today: 2026-02-30: expected a real date as YYYY-MM-DD"},
        BadLine{"TodayInAnotherForm",
                {"--headless", "--today", "31.12.2026"},
                "--today: 31.12.2026: expected a real date as YYYY-MM-DD"},
        // The come-back line names the next day, which must keep a four-digit year.
        BadLine{"TodayInTheLastYear",
                {"--headless", "--today", "9999-12-31"},
                "--today: 9999-12-31: expected a date up to 9998-12-31"},
        BadLine{"TodayWithANewline",
                {"--headless", "--today", "2026-01-01\nX"},
                "--today: 2026-01-01?X: expected a real date as YYYY-MM-DD"},
        BadLine{"HugeFps", {"--headless", "--fps", std::string(10000, '9')}, "--fps: 999"},
        BadLine{"StrayArgumentWithANewline", {"a\nb"}, "The following argument was not expected: a?b"},
        BadLine{"HugeLang", {"--lang", std::string(10000, 'a')}, "--lang: expected a language code"},
        BadLine{"NonUtf8Lang", {"--lang", "\xff\xfe"}, "--lang: expected a language code"},
        BadLine{"EmptyLang", {"--lang", ""}, "--lang: expected a language code"},
        BadLine{"LangWithANewline", {"--lang", "fr\nde"}, "--lang: expected a language code"},
        BadLine{"FramesWithoutHeadless", {"--frames", "10"}, "--frames requires --headless"},
        BadLine{"FpsWithoutHeadless", {"--fps", "30"}, "--fps requires --headless"},
        BadLine{"TodayWithoutHeadless", {"--today", "2026-01-01"}, "--today requires --headless"},
        BadLine{"SeedWithoutHeadless", {"--seed", "1"}, "--seed requires --headless"},
        BadLine{"InputWithoutHeadless", {"--input", "tap@1"}, "--input requires --headless"},
        BadLine{"DumpWithoutHeadless", {"--dump", "1:a.json"}, "--dump requires --headless"},
        BadLine{"ScreenshotWithoutHeadless", {"--screenshot", "1:a.png"}, "--screenshot requires --headless"},
        BadLine{"AdReadyWithoutHeadless", {"--ad-ready-at", "1"}, "--ad-ready-at requires --headless"},
        BadLine{
            "DisplayRateWithHeadless", {"--headless", "--display-rate", "60"}, "--display-rate excludes --headless"},
        BadLine{"VerboseWithHeadless", {"--headless", "--verbose"}, "--verbose excludes --headless"},
        BadLine{"DisplayRateNotANumber", {"--display-rate", "fast"}, "--display-rate: fast: expected a number of Hz"},
        BadLine{"DisplayRateTooLow", {"--display-rate", "2"}, "--display-rate: 2: must be 10 to 1000 Hz"},
        BadLine{"DisplayRateHex", {"--display-rate", "0x40"}, "--display-rate: 0x40: expected a number of Hz"},
        BadLine{"DisplayRateExponent", {"--display-rate", "6e1"}, "--display-rate: 6e1: expected a number of Hz"},
        BadLine{"DisplayRateLeadingSpace", {"--display-rate", " 60"}, "--display-rate:  60: expected a number of Hz"},
        BadLine{"DumpAtTheLastFramePlusOne",
                {"--headless", "--frames", "10", "--dump", "10:a.json"},
                "frame 10 of a.json is not run (--frames 10)"},
        BadLine{"DumpBeyondTheDefaultFrames",
                {"--headless", "--dump", "600:a.json"},
                "frame 600 of a.json is not run (--frames 600)"},
        BadLine{"ScreenshotBeyondFrames",
                {"--headless", "--frames", "0", "--screenshot", "0:a.png"},
                "frame 0 of a.png is not run (--frames 0)"},
        BadLine{"DumpWithoutFile", {"--headless", "--dump", "5:"}, "--dump: 5:: expected FRAME:FILE"},
        BadLine{"DumpWithoutFrame", {"--headless", "--dump", "a.json"}, "--dump: a.json: expected FRAME:FILE"},
        BadLine{"SeedNegative", {"--headless", "--seed", "-1"}, "--seed: -1: expected a whole number"},
        BadLine{"SeedTooLong",
                {"--headless", "--seed", "123456789012345678901"},
                "--seed: 123456789012345678901: expected"},
        BadLine{"SeedBeyond64Bits",
                {"--headless", "--seed", "18446744073709551616"},
                "--seed: 18446744073709551616: expected"},
        BadLine{"SeedWithPlus", {"--headless", "--seed", "+5"}, "--seed: +5: expected"},
        BadLine{"AdReadySoon", {"--headless", "--ad-ready-at", "soon"}, "--ad-ready-at: soon: expected seconds"},
        BadLine{"AdReadyNegative", {"--headless", "--ad-ready-at", "-2"}, "--ad-ready-at: -2: expected seconds"},
        BadLine{"SizeTiny", {"--headless", "--size", "8x8"}, "--size: 8x8: each side must be 16 to 8192 pixels"},
        BadLine{"SizeMalformed", {"--headless", "--size", "1080*1920"}, "--size: 1080*1920: expected WxH"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
