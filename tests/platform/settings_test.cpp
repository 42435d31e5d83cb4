// The settings file: what a good one gives, and the one line for each kind of bad one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/screens.h"
#include "platform/settings.h"
#include "support/temp_dir.h"

using namespace platform;

namespace {

// Stands in for the installed screens where a test needs no real data folder. A std::set keeps its
// names sorted, and the UnknownScene case expects its message to list them in that order, "ball"
// before "story".
const std::set<std::string> kScreens = {"ball", "story"};

const char* kGood = R"(default_scene = "story"
[ads]
provider = "house"
load_delay = 0.75
[screens.ball]
ad_application_id = "app-ball"
interstitial_id = "unit-ball"
[screens.story]
ad_application_id = "app-story"
interstitial_id = "unit-story"
)";

// A copy of the 1.0.0 file: the screens' tables at the top level.
const char* kFirstRelease = R"(default_scene = "story"
[ads]
provider = "house"
load_delay = 0.75
[ball]
ad_application_id = "app-ball"
interstitial_id = "unit-ball"
[story]
ad_application_id = "app-story"
interstitial_id = "unit-story"
)";

// One list of expected values serves both layouts, so a value that either of them reads
// differently fails under the trace of its own text.
TEST(Settings, AGoodFileGivesEveryValueAndTheFirstReleasesTablesReadTheSame) {
    for (const char* text : {kGood, kFirstRelease}) {
        SCOPED_TRACE(text);
        Settings s = Settings::parse(text, "sooth.toml", kScreens);
        // Neither this value nor the delay could come from a default: a file without default_scene
        // opens the first screen by name, here "ball", and one without load_delay gives 2.0.
        EXPECT_EQ(s.defaultScene, "story");
        EXPECT_DOUBLE_EQ(s.adLoadDelay, 0.75);
        EXPECT_EQ(s.adIds("ball").applicationId, "app-ball");
        EXPECT_EQ(s.adIds("ball").interstitialId, "unit-ball");
        EXPECT_EQ(s.adIds("story").applicationId, "app-story");
        EXPECT_EQ(s.adIds("story").interstitialId, "unit-story");
    }
}

TEST(Settings, TheShippedFileLoadsWithTheInstalledScreens) {
    std::set<std::string> installed = installedScreens(SOOTH_DATA_DIR);
    // The lookups below ask for both screens by name, so the test stops here if either is missing.
    ASSERT_TRUE(installed.contains("ball") && installed.contains("story"));
    Settings s = Settings::load(SOOTH_DATA_DIR "/config/sooth.toml", installed, SOOTH_DATA_DIR);
    // A table for a screen that is not installed would leave a warning and fail here.
    EXPECT_TRUE(s.warnings.empty());
    EXPECT_EQ(s.defaultScene, "ball");
    EXPECT_DOUBLE_EQ(s.adLoadDelay, 2.0);
    EXPECT_DOUBLE_EQ(s.pictureCacheMegabytes, 64);
    // The identifiers are checked for presence alone, so they can change in the shipped file
    // without a change here.
    EXPECT_FALSE(s.adIds("ball").applicationId.empty());
    EXPECT_FALSE(s.adIds("story").interstitialId.empty());
}

// The screens are whatever is installed: a screen without a table needs defaults of its own, and a
// table of a screen that is not installed is left unused with one warning.
TEST(Settings, TheInstalledScreensDecideWhichTablesThereAre) {
    const char* text =
        "[screens.lamp]\nad_application_id = \"a\"\ninterstitial_id = \"b\"\n"
        "[story]\nad_application_id = \"c\"\ninterstitial_id = \"d\"\n";
    Settings s = Settings::parse(text, "s.toml", {"lamp", "story"});
    EXPECT_EQ(s.adIds("lamp").interstitialId, "b");
    EXPECT_EQ(s.adIds("story").applicationId, "c");
    // Without default_scene the first screen by name opens.
    EXPECT_EQ(s.defaultScene, "lamp");
    EXPECT_DOUBLE_EQ(s.adLoadDelay, 2.0);
    // The setting goes in front of the text because in TOML a key that follows a table's header
    // belongs to that table.
    EXPECT_EQ(
        Settings::parse("default_scene = \"story\"\n" + std::string(text), "s.toml", {"lamp", "story"}).defaultScene,
        "story");

    // Turns either outcome into a text, the LoadError's message or "accepted", so that one
    // EXPECT_EQ can check both. An exception of another type is not caught and fails the test.
    auto fault = [&](const std::set<std::string>& installed) {
        try {
            Settings::parse(text, "s.toml", installed);
        } catch (const LoadError& e) {
            return std::string(e.what());
        }
        return std::string("accepted");
    };
    // The screen tree has no table, and no data folder is passed that could hold its defaults. The
    // message gives no line number, as no line of the text is at fault.
    EXPECT_EQ(fault({"lamp", "story", "tree"}), "s.toml: missing table [screens.tree], and the screen has no defaults");
    EXPECT_EQ(fault({"story"}), "accepted");
    EXPECT_EQ(Settings::parse(text, "s.toml", {"story"}).warnings,
              (std::vector<std::string>{"s.toml:1: [screens.lamp] is left unused: no such screen is installed"}));
    EXPECT_TRUE(Settings::parse(text, "s.toml", {"lamp", "story"}).warnings.empty());
    // A top-level table is a screen's only where that screen is installed: else it is a fault.
    EXPECT_EQ(fault({"lamp"}), "s.toml:4: unknown setting story");
}

// The name becomes the last part of the test's name, so GoogleTest needs it to be unique and made
// of letters and digits. The text is a std::string because goodWith builds it at run time; the
// message is the whole line expected.
struct BadSettings {
    const char* name;
    std::string text;
    const char* message;
};
// GoogleTest finds this function through the namespace of its argument, so it has to stay in the
// same one as BadSettings. Without it a failing case would be shown as raw bytes.
void PrintTo(const BadSettings& c, std::ostream* os) { *os << c.name; }

// kGood with one line replaced: line numbers below are those of kGood.
std::string goodWith(int line, const std::string& replacement) {
    std::string text = kGood, out;
    int n = 1;
    for (std::size_t start = 0; start < text.size(); ++n) {
        std::size_t end = text.find('\n', start);
        out += (n == line ? replacement : text.substr(start, end - start)) + "\n";
        start = end + 1;
    }
    return out;
}

class BadSettingsFiles : public ::testing::TestWithParam<BadSettings> {};

TEST_P(BadSettingsFiles, FailWithOneLineNamingTheFileAndLine) {
    try {
        Settings::parse(GetParam().text, "conf/sooth.toml", kScreens);
        // FAIL leaves the test at once; without it a text that was wrongly accepted would pass, as
        // no exception would reach the checks below.
        FAIL() << "accepted";
    } catch (const LoadError& e) {
        std::string what = e.what();
        EXPECT_EQ(what.find('\n'), std::string::npos) << what;
        // The whole message is compared, so the file's name, the line number and the wording are
        // all held fixed.
        EXPECT_EQ(what, GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadSettingsFiles,
    ::testing::Values(
        BadSettings{"SyntaxError", goodWith(4, "load_delay = = 2"),
                    "conf/sooth.toml:4: Error while parsing value: could not determine value type"},
        BadSettings{
            "UnclosedText", goodWith(6, "ad_application_id = \"app-ball"),
            "conf/sooth.toml:6: Error while parsing string: unescaped control characters other than TAB (U+0009) are "
            "explicitly prohibited"},
        BadSettings{"DelayAsText", goodWith(4, "load_delay = \"soon\""),
                    "conf/sooth.toml:4: ads.load_delay must be a number of seconds, 0 or more"},
        BadSettings{"NegativeDelay", goodWith(4, "load_delay = -1"),
                    "conf/sooth.toml:4: ads.load_delay must be a number of seconds, 0 or more"},
        BadSettings{"NotANumberDelay", goodWith(4, "load_delay = nan"),
                    "conf/sooth.toml:4: ads.load_delay must be a number of seconds, 0 or more"},
        BadSettings{"IdentifierAsNumber", goodWith(7, "interstitial_id = 5"),
                    "conf/sooth.toml:7: screens.ball.interstitial_id must be a text"},
        BadSettings{"EmptyIdentifier", goodWith(9, "ad_application_id = \"\""),
                    "conf/sooth.toml:9: screens.story.ad_application_id must not be empty"},
        BadSettings{"MissingIdentifier", goodWith(10, ""), "conf/sooth.toml:8: [screens.story] lacks interstitial_id"},
        BadSettings{"NegativePictureCache", goodWith(1, "picture_cache_mb = -5"),
                    "conf/sooth.toml:1: picture_cache_mb must be a number of megabytes, 0 to 1000000"},
        BadSettings{"UnknownTopLevelKey", goodWith(1, "default_screen = \"ball\""),
                    "conf/sooth.toml:1: unknown setting default_screen"},
        BadSettings{"UnknownAdsKey", goodWith(3, "provder = \"house\""),
                    "conf/sooth.toml:3: unknown setting ads.provder"},
        BadSettings{"UnknownScreenKey", goodWith(7, "interstitial = \"unit-ball\""),
                    "conf/sooth.toml:7: unknown setting screens.ball.interstitial"},
        BadSettings{"UnknownScene", goodWith(1, "default_scene = \"globe\""),
                    "conf/sooth.toml:1: default_scene must be \"ball\" or \"story\""},
        BadSettings{"UnknownProvider", goodWith(3, "provider = \"other\""),
                    "conf/sooth.toml:3: ads.provider must be \"house\""},
        BadSettings{"ScreenAsValue", "ball = 1\n", "conf/sooth.toml:1: ball must be a table"},
        BadSettings{"ScreensAsValue", "screens = 1\n", "conf/sooth.toml:1: screens must be a table"},
        BadSettings{"ScreenInScreensAsValue", "screens.ball = 1\n", "conf/sooth.toml:1: screens.ball must be a table"},
        BadSettings{"ScreenNotInstalledInPlaceOfOneThatIs", goodWith(5, "[screens.globe]"),
                    "conf/sooth.toml: missing table [screens.ball], and the screen has no defaults"},
        BadSettings{"ScreenTwice", std::string(kGood) + "[ball]\nad_application_id = \"a\"\ninterstitial_id = \"b\"\n",
                    "conf/sooth.toml:5: screen ball has two tables, [ball] and [screens.ball]"},
        BadSettings{"FirstReleaseIdentifierAsNumber", "[ball]\nad_application_id = \"a\"\ninterstitial_id = 5\n",
                    "conf/sooth.toml:3: ball.interstitial_id must be a text"},
        BadSettings{"MissingScreen", "[screens.ball]\nad_application_id = \"a\"\ninterstitial_id = \"b\"\n",
                    "conf/sooth.toml: missing table [screens.story], and the screen has no defaults"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Settings, AMissingFileIsOneLine) {
    try {
        Settings::load("/nonexistent/sooth.toml", kScreens);
        FAIL() << "loaded";
    } catch (const LoadError& e) {
        // EXPECT_STREQ compares the characters; EXPECT_EQ on two C strings would compare their
        // addresses.
        EXPECT_STREQ(e.what(), "/nonexistent/sooth.toml: cannot open settings file");
    }
}

}  // namespace

// A screen's defaults live in its own folder: a file without the screen's table (one from a
// release before the screen, the 1.0.0 file among them) gives it those; a faulty defaults file is
// told by its own name and line.
TEST(Settings, AScreenWithoutATableTakesTheDefaultsOfItsFolder) {
    testing_support::TempDir data;
    // The folder has to be made first, since std::ofstream creates a file but no directories.
    std::filesystem::create_directories(data.path() + "/catalogues/candle");
    // The stream is a temporary, destroyed at the end of the statement, so the file is written out
    // and closed before parse reads it.
    std::ofstream(Settings::screenDefaults(data.path(), "candle"))
        << "ad_application_id = \"app-candle\"\ninterstitial_id = \"unit-candle\"\n";
    // Neither text has a table for candle, so its identifiers must come from the folder, while
    // ball keeps those of its own table.
    for (const char* text : {kGood, kFirstRelease}) {
        SCOPED_TRACE(text);
        Settings s = Settings::parse(text, "sooth.toml", {"ball", "candle", "story"}, data.path());
        EXPECT_EQ(s.adIds("candle").applicationId, "app-candle");
        EXPECT_EQ(s.adIds("candle").interstitialId, "unit-candle");
        EXPECT_EQ(s.adIds("ball").applicationId, "app-ball");
        EXPECT_TRUE(s.warnings.empty());
    }
    // Opening the file again empties it, so the earlier interstitial_id is gone and one line is
    // left.
    std::ofstream(Settings::screenDefaults(data.path(), "candle")) << "ad_application_id = \"app-candle\"\n";
    try {
        Settings::parse(kGood, "sooth.toml", {"ball", "candle", "story"}, data.path());
        FAIL() << "accepted";
    } catch (const LoadError& e) {
        EXPECT_EQ(std::string(e.what()),
                  Settings::screenDefaults(data.path(), "candle") + ":1: [candle] lacks interstitial_id");
    }
}

// The shipped screens' own defaults are the identifiers the shipped settings file gives them.
TEST(Settings, TheShippedScreensDefaultsAreTheShippedFilesTables) {
    std::set<std::string> installed = installedScreens(SOOTH_DATA_DIR);
    Settings shipped = Settings::load(SOOTH_DATA_DIR "/config/sooth.toml", installed, SOOTH_DATA_DIR);
    // With an empty text no screen has a table, so the identifiers compared below are those of the
    // screens' own folders.
    Settings bare = Settings::parse("", "empty.toml", installed, SOOTH_DATA_DIR);
    // Going through the installed set brings a newly installed screen under this check without a
    // change here.
    for (const std::string& screen : installed) {
        EXPECT_EQ(bare.adIds(screen).applicationId, shipped.adIds(screen).applicationId) << screen;
        EXPECT_EQ(bare.adIds(screen).interstitialId, shipped.adIds(screen).interstitialId) << screen;
    }
}
