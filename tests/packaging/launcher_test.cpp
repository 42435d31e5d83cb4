// The launcher speaks every language of the screens' tables.
#ifdef SOOTH_BIN

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "packaging/packaging_facts.h"

namespace {

using namespace packaging_facts;

// Checks the built desktop entry against the language codes and screens that the packaging facts
// report. One test turns the tables' codes into locales and looks for the translated keys; another
// takes the locale out of each translated key and checks the value's letters. For that the UTF-8
// text is decoded to code points, signs are passed over, and the first letter outside the locale's
// ranges is reported. Loops over an empty set of codes or screens would pass, so some expected
// codes and screens are also written out by name.
std::u32string codePoints(const std::string& utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        unsigned char c = utf8[i];
        // The lead byte gives the sequence's length. For U+0456, the bytes D1 96, n is 2; 0xD1 &
        // 0x1F is 0x11, and (0x11 << 6) | 0x16 is 0x456.
        int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
        // The size check keeps a sequence cut off at the end of the text from reading past it; i
        // then passes the end and the outer loop stops.
        for (int k = 1; k < n && i + k < utf8.size(); ++k) cp = (cp << 6) | (utf8[i + k] & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

using Ranges = std::vector<std::pair<char32_t, char32_t>>;
const Ranges kLatin = {{'A', 'Z'}, {'a', 'z'}, {0xC0, 0x24F}, {0x1E00, 0x1EFF}};
const Ranges kCyrillic = {{0x400, 0x4FF}};

// The letters each locale's texts may hold; spaces, punctuation and signs are not letters.
const std::map<std::string, Ranges>& scripts() {
    static const std::map<std::string, Ranges> table = {{"ar", {{0x600, 0x6FF}}},
                                                        {"be", kCyrillic},
                                                        {"ru", kCyrillic},
                                                        {"uk", kCyrillic},
                                                        {"bn", {{0x980, 0x9FF}}},
                                                        {"hi", {{0x900, 0x97F}}},
                                                        {"th", {{0xE00, 0xE7F}}},
                                                        {"ko", {{0xAC00, 0xD7AF}}},
                                                        {"zh_CN", {{0x4E00, 0x9FFF}}},
                                                        {"zh_TW", {{0x4E00, 0x9FFF}}},
                                                        {"ja", {{0x3040, 0x30FF}, {0x4E00, 0x9FFF}}}};
    return table;
}

// Digits and ASCII signs are not letters. Past ASCII the test works by exclusion: whatever lies
// outside the listed blocks and is not the no-break space counts as a letter, so vowel signs and
// other marks must fall within the locale's ranges too. The last block ends at 0xFF20, just before
// the fullwidth letter A.
bool isLetter(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    bool punctuation = (c >= 0x2000 && c <= 0x206F) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFF20);
    return !punctuation && c != 0xA0;
}

// A foreign letter in a locale's text, or 0.
char32_t foreignLetter(const std::string& locale, const std::string& text) {
    auto it = scripts().find(locale);
    // A locale without an entry is held to Latin, so a new language in another script needs its
    // own row in scripts().
    const Ranges& allowed = it == scripts().end() ? kLatin : it->second;
    for (char32_t c : codePoints(text)) {
        if (!isLetter(c)) continue;
        bool ok = false;
        for (auto [lo, hi] : allowed) ok = ok || (c >= lo && c <= hi);
        if (!ok) return c;
    }
    // No clash with a real result: code point 0 is not a letter, so it is never returned above.
    return 0;
}

TEST(Launcher, TheTablesNameTheLanguagesTheLauncherIsCheckedFor) {
    // A change to how the tables are written must not leave this test checking nothing.
    std::set<std::string> codes = tableLanguages();
    // These are the app's codes as the tables spell them, before localeFor turns "in" into "id" or
    // "zh" into "zh_CN".
    for (const char* code : {"ru", "be", "uk", "de", "in", "zh", "ar"}) EXPECT_TRUE(codes.contains(code)) << code;
}

TEST(Launcher, HasANameGenericNameAndCommentForEveryLanguageOfTheTables) {
    DesktopEntry entry = readDesktopEntry(builtFile("packaging/sooth.desktop"));
    // This reference stays valid while entry[action] below adds groups, because inserting into a
    // std::map does not move its elements.
    const auto& main = entry["Desktop Entry"];
    for (const std::string& code : tableLanguages()) {
        std::string locale = localeFor(code);
        for (const char* key : {"Name", "GenericName", "Comment", "Keywords"}) {
            auto it = main.find(std::string(key) + "[" + locale + "]");
            EXPECT_TRUE(it != main.end() && !it->second.empty()) << key << "[" << locale << "] for the code " << code;
        }
        for (const std::string& screen : screens()) {
            const std::string action = "Desktop Action " + actionOf(screen);
            // For a missing action group, entry[action] creates an empty one, so the lookup finds
            // nothing and the expectation fails with the action's name.
            auto it = entry[action].find("Name[" + locale + "]");
            EXPECT_TRUE(it != entry[action].end() && !it->second.empty()) << action << ": Name[" << locale << "]";
        }
    }
}

// Two checks per translated value: its letters must lie in the locale's ranges, and for ru, uk and
// be it must also hold none of the listed letters. The second is needed because those three share
// kCyrillic, so the ranges alone cannot tell them apart.
TEST(Launcher, WritesEachLanguageInItsOwnScriptAndSpelling) {
    DesktopEntry entry = readDesktopEntry(builtFile("packaging/sooth.desktop"));
    // Letters that only Russian, or only its neighbours, use: Russian pasted as Belarusian or
    // Ukrainian (or the other way round) shows here.
    const std::map<std::string, std::u32string> neverIn = {{"ru", U"іїєґў"}, {"uk", U"ыэъё"}, {"be", U"ищъ"}};
    int checked = 0;
    for (const auto& [group, keys] : entry) {
        for (const auto& [key, value] : keys) {
            std::size_t open = key.find('[');
            // The app's own name stays "Sooth" in every language.
            if (open == std::string::npos || (key.starts_with("Name[") && group == "Desktop Entry")) continue;
            // Drops the bracket at each end: in "Comment[ru]" open is 7 and the size 11, so two
            // characters are taken from position 8, "ru".
            std::string locale = key.substr(open + 1, key.size() - open - 2);
            char32_t bad = foreignLetter(locale, value);
            EXPECT_EQ(bad, 0u) << group << ": " << key << "=" << value << " holds U+" << std::hex << unsigned(bad);
            if (auto it = neverIn.find(locale); it != neverIn.end()) {
                for (char32_t c : codePoints(value))
                    EXPECT_EQ(it->second.find(c), std::u32string::npos) << key << "=" << value;
            }
            ++checked;
        }
    }
    // Fails when no translated key was found, as with an empty entry, where the loops would have
    // compared nothing.
    EXPECT_GT(checked, 0);
}

TEST(Launcher, OffersEveryInstalledScreenAsAnAction) {
    DesktopEntry entry = readDesktopEntry(builtFile("packaging/sooth.desktop"));
    std::string actions;
    // screens() is a sorted set, so Actions must list the actions in that same order, each closed
    // by a semicolon: "Ball;Story;" for ball and story.
    for (const std::string& screen : screens()) {
        actions += actionOf(screen) + ";";
        EXPECT_EQ(entry["Desktop Action " + actionOf(screen)]["Exec"], "sooth --scene " + screen);
    }
    EXPECT_EQ(entry["Desktop Entry"]["Actions"], actions);
    // Literal values from here on, so that an empty screen list or a change in actionOf cannot
    // satisfy both sides of the comparisons above.
    EXPECT_NE(actions.find("Ball;"), std::string::npos);
    EXPECT_NE(actions.find("Story;"), std::string::npos);
    EXPECT_EQ(entry["Desktop Action Ball"]["Exec"], "sooth --scene ball");
    EXPECT_EQ(entry["Desktop Action Story"]["Exec"], "sooth --scene story");
    EXPECT_EQ(entry["Desktop Action Ball"]["Name"], "Crystal ball");
    EXPECT_EQ(entry["Desktop Action Story"]["Name"], "Behind the curtain");
}

}  // namespace

#endif
