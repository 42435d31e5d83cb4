// A settings file copied from the 1.0.0 release keeps the screens' tables at the top level
// ([ball], not [screens.ball]); the program still gives each screen the identifiers it names.
#include <gtest/gtest.h>

#include "platform/screens.h"
#include "platform/settings.h"
#include "support/sooth_runs.h"
#include "support/temp_dir.h"

namespace {

using namespace testing_support;

// Rewrites the shipped settings into the older layout and checks, by the ad lines on standard
// error, that each screen still gets its own identifiers. replaceOnce swaps the first match and
// fails the test when there is none, so a change in the shipped file cannot leave the text
// silently unconverted. Each screen then runs for one frame on the rewritten file.
void replaceOnce(std::string& text, const std::string& from, const std::string& to) {
    std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

TEST(FirstReleaseSettings, GiveEachScreenTheAdIdentifiersOfItsTopLevelTable) {
    TempDir dir;
    std::string text = readFile(std::string(SOOTH_DATA_DIR) + "/config/sooth.toml");
    for (const char* screen : {"ball", "story"}) {
        std::string name = screen;
        replaceOnce(text, "[screens." + name + "]", "[" + name + "]");
        // The identifiers are changed along with the table names, so finding the new ones in the
        // output shows that they came from this file.
        replaceOnce(text, "\"house-app-sooth-" + name + "\"", "\"first-app-" + name + "\"");
        replaceOnce(text, "\"house-interstitial-sooth-" + name + "\"", "\"first-unit-" + name + "\"");
    }
    writeFile(dir.file("sooth.toml"), text);
    for (const std::string screen : {"ball", "story"}) {
        SCOPED_TRACE(screen);
        Outcome o = runSooth({"--headless", "--frames", "1", "--scene", screen, "--config", dir.file("sooth.toml"),
                              "--prefs", dir.file(screen + ".sqlite3"), "--lang", "en", "--today", "2026-12-31"});
        ASSERT_TRUE(o.exited && o.status == 0) << o.describe();
        EXPECT_NE(o.err.find("ad.init first-app-" + screen + "\n"), std::string::npos) << o.err;
        EXPECT_NE(o.err.find("ad.load first-unit-" + screen + "\n"), std::string::npos) << o.err;
    }
}

// A settings file kept from an install with another screen, or written for a later release,
// names a screen this install lacks: every installed screen still starts, with one warning naming
// the table, and a file without a screen's table gives it that screen's own defaults.
TEST(FirstReleaseSettings, ATableOfAScreenNotInstalledIsOneWarningAndAMissingOneTakesTheDefaults) {
    TempDir dir;
    std::string text = readFile(std::string(SOOTH_DATA_DIR) + "/config/sooth.toml");
    replaceOnce(text,
                "[screens.story]\nad_application_id = \"house-app-sooth-story\"\n"
                "interstitial_id = \"house-interstitial-sooth-story\"\n",
                "[screens.lantern]\nad_application_id = \"app-lantern\"\ninterstitial_id = \"unit-lantern\"\n");
    writeFile(dir.file("sooth.toml"), text);
    const std::set<std::string> screens = platform::installedScreens(SOOTH_DATA_DIR);
    ASSERT_TRUE(screens.contains("ball") && screens.contains("story"));
    const platform::Settings defaults = platform::Settings::parse("", "none.toml", screens, SOOTH_DATA_DIR);
    EXPECT_EQ(defaults.adIds("story").applicationId, "house-app-sooth-story");
    for (const std::string& screen : screens) {
        SCOPED_TRACE(screen);
        Outcome o = runSooth({"--headless", "--frames", "1", "--scene", screen, "--config", dir.file("sooth.toml"),
                              "--prefs", dir.file(screen + ".sqlite3"), "--lang", "en", "--today", "2026-12-31"});
        ASSERT_TRUE(o.exited && o.status == 0) << o.describe();
        std::string warning = "sooth: warning: " + dir.file("sooth.toml") + ":";
        std::size_t at = o.err.find(warning);
        ASSERT_NE(at, std::string::npos) << o.err;
        EXPECT_EQ(o.err.find(warning, at + 1), std::string::npos) << o.err;
        EXPECT_NE(o.err.find("[screens.lantern] is left unused: no such screen is installed\n", at), std::string::npos)
            << o.err;
        EXPECT_NE(o.err.find("ad.init " + defaults.adIds(screen).applicationId + "\n"), std::string::npos) << o.err;
    }
}

}  // namespace
