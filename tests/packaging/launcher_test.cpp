// The launcher speaks every language of the screens' tables.
#ifdef SOOTH_BIN

#include <gtest/gtest.h>

#include "packaging/packaging_facts.h"

namespace {

using namespace packaging_facts;

TEST(Launcher, TheTablesNameTheLanguagesTheLauncherIsCheckedFor) {
    // A change to how the tables are written must not leave this test checking nothing.
    std::set<std::string> codes = tableLanguages();
    for (const char* code : {"ru", "be", "uk", "de", "in", "zh", "ar"}) EXPECT_TRUE(codes.contains(code)) << code;
}

TEST(Launcher, HasANameGenericNameAndCommentForEveryLanguageOfTheTables) {
    DesktopEntry entry = readDesktopEntry(sourceFile("packaging/sooth.desktop"));
    const auto& main = entry["Desktop Entry"];
    for (const std::string& code : tableLanguages()) {
        std::string locale = localeFor(code);
        for (const char* key : {"Name", "GenericName", "Comment", "Keywords"}) {
            auto it = main.find(std::string(key) + "[" + locale + "]");
            EXPECT_TRUE(it != main.end() && !it->second.empty()) << key << "[" << locale << "] for the code " << code;
        }
        for (const char* action : {"Desktop Action Ball", "Desktop Action Story"}) {
            auto it = entry[action].find("Name[" + locale + "]");
            EXPECT_TRUE(it != entry[action].end() && !it->second.empty()) << action << ": Name[" << locale << "]";
        }
    }
}

TEST(Launcher, OffersTheBallAndStoryScreensAsActions) {
    DesktopEntry entry = readDesktopEntry(sourceFile("packaging/sooth.desktop"));
    EXPECT_EQ(entry["Desktop Entry"]["Actions"], "Ball;Story;");
    EXPECT_EQ(entry["Desktop Action Ball"]["Exec"], "sooth --scene ball");
    EXPECT_EQ(entry["Desktop Action Story"]["Exec"], "sooth --scene story");
}

}  // namespace

#endif
