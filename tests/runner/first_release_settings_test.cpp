// A settings file copied from the 1.0.0 release keeps the screens' tables at the top level
// ([ball], not [screens.ball]); the program still gives each screen the identifiers it names.
#include <gtest/gtest.h>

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

}  // namespace
