// The settings file: what a good one gives, and the one line for each kind of bad one.
#include <gtest/gtest.h>

#include <string>

#include "platform/errors.h"
#include "platform/settings.h"

using namespace platform;

namespace {

const char* kGood = R"(default_scene = "story"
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

TEST(Settings, AGoodFileGivesEveryValue) {
    Settings s = Settings::parse(kGood, "sooth.toml");
    EXPECT_EQ(s.defaultScene, "story");
    EXPECT_EQ(s.adProvider, "house");
    EXPECT_DOUBLE_EQ(s.adLoadDelay, 0.75);
    EXPECT_EQ(s.adIds("ball").applicationId, "app-ball");
    EXPECT_EQ(s.adIds("ball").interstitialId, "unit-ball");
    EXPECT_EQ(s.adIds("story").applicationId, "app-story");
    EXPECT_EQ(s.adIds("story").interstitialId, "unit-story");
}

TEST(Settings, TheShippedFileLoads) {
    Settings s = Settings::load(SOOTH_DATA_DIR "/config/sooth.toml");
    EXPECT_EQ(s.defaultScene, "ball");
    EXPECT_DOUBLE_EQ(s.adLoadDelay, 2.0);
    EXPECT_FALSE(s.adIds("ball").applicationId.empty());
    EXPECT_FALSE(s.adIds("story").interstitialId.empty());
}

TEST(Settings, OptionalTablesKeepTheirDefaults) {
    Settings s = Settings::parse("[ball]\nad_application_id = \"a\"\ninterstitial_id = \"b\"\n"
                                 "[story]\nad_application_id = \"c\"\ninterstitial_id = \"d\"\n",
                                 "s.toml");
    EXPECT_EQ(s.defaultScene, "ball");
    EXPECT_EQ(s.adProvider, "house");
    EXPECT_DOUBLE_EQ(s.adLoadDelay, 2.0);
}

struct BadSettings {
    const char* name;
    std::string text;
    const char* message;
};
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
        Settings::parse(GetParam().text, "conf/sooth.toml");
        FAIL() << "accepted";
    } catch (const LoadError& e) {
        std::string what = e.what();
        EXPECT_EQ(what.find('\n'), std::string::npos) << what;
        EXPECT_EQ(what, GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadSettingsFiles,
    ::testing::Values(
        BadSettings{"SyntaxError", goodWith(4, "load_delay = = 2"), "conf/sooth.toml:4: Error while parsing value: could not determine value type"},
        BadSettings{"UnclosedText", goodWith(6, "ad_application_id = \"app-ball"),
                    "conf/sooth.toml:6: Error while parsing string: unescaped control characters other than TAB (U+0009) are "
                    "explicitly prohibited"},
        BadSettings{"DelayAsText", goodWith(4, "load_delay = \"soon\""),
                    "conf/sooth.toml:4: ads.load_delay must be a number of seconds, 0 or more"},
        BadSettings{"NegativeDelay", goodWith(4, "load_delay = -1"),
                    "conf/sooth.toml:4: ads.load_delay must be a number of seconds, 0 or more"},
        BadSettings{"NotANumberDelay", goodWith(4, "load_delay = nan"),
                    "conf/sooth.toml:4: ads.load_delay must be a number of seconds, 0 or more"},
        BadSettings{"IdentifierAsNumber", goodWith(7, "interstitial_id = 5"),
                    "conf/sooth.toml:7: ball.interstitial_id must be a text"},
        BadSettings{"EmptyIdentifier", goodWith(9, "ad_application_id = \"\""),
                    "conf/sooth.toml:9: story.ad_application_id must not be empty"},
        BadSettings{"MissingIdentifier", goodWith(10, ""), "conf/sooth.toml:8: [story] lacks interstitial_id"},
        BadSettings{"UnknownTopLevelKey", goodWith(1, "default_screen = \"ball\""),
                    "conf/sooth.toml:1: unknown setting default_screen"},
        BadSettings{"UnknownAdsKey", goodWith(3, "provder = \"house\""), "conf/sooth.toml:3: unknown setting ads.provder"},
        BadSettings{"UnknownScreenKey", goodWith(7, "interstitial = \"unit-ball\""),
                    "conf/sooth.toml:7: unknown setting ball.interstitial"},
        BadSettings{"UnknownScene", goodWith(1, "default_scene = \"globe\""),
                    "conf/sooth.toml:1: default_scene must be \"ball\" or \"story\""},
        BadSettings{"UnknownProvider", goodWith(3, "provider = \"other\""),
                    "conf/sooth.toml:3: ads.provider must be \"house\""},
        BadSettings{"ScreenAsValue", "ball = 1\n", "conf/sooth.toml:1: ball must be a table"},
        BadSettings{"MissingScreen",
                    "[ball]\nad_application_id = \"a\"\ninterstitial_id = \"b\"\n",
                    "conf/sooth.toml: missing table [story]"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Settings, AMissingFileIsOneLine) {
    try {
        Settings::load("/nonexistent/sooth.toml");
        FAIL() << "loaded";
    } catch (const LoadError& e) {
        EXPECT_STREQ(e.what(), "/nonexistent/sooth.toml: cannot open settings file");
    }
}

}  // namespace
