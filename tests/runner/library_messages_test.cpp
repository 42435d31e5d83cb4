// A hostile LANG reaches standard error only through the program's own escaped warnings.
#ifdef SOOTH_BIN

#include <gtest/gtest.h>

#include <string>

#include "support/sooth_runs.h"
#include "support/test_world.h"

namespace {

TEST(LibraryMessages, FontconfigsLocaleWarningIsOneEscapedLineOfBoundedLength) {
    testing_support::TempDir dir;
    // lang is the raw value put into the environment, and shown is the part that must survive in
    // the warning: the escape byte turned into "?", or the first 150 of 100000 letters.
    struct Case {
        const char* name;
        std::string lang;
        std::string shown;  // what the warning shows of it
    } cases[] = {
        {"escape sequence", "xx\x1b[31mRED", "xx?[31mRED"},
        {"100 KB", std::string(100000, 'a'), std::string(150, 'a')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // LC_ALL and LC_CTYPE come before LANG in the choice of a locale, so they are listed
        // without a value to let LANG decide.
        testing_support::Outcome o =
            testing_support::runSooth({"today", "--lang", "en", "--prefs", dir.file("prefs.sqlite3")},
                                      testing_support::soothBin(), 60, {"LANG=" + c.lang, "LC_ALL", "LC_CTYPE"});
        EXPECT_EQ(o.status, 0) << o.describe();
        ASSERT_EQ(o.lines().size(), 1u) << o.err.substr(0, 300);
        const std::string line = o.lines()[0];
        EXPECT_EQ(line.rfind("sooth: warning: Fontconfig warning: ignoring ", 0), 0u) << line.substr(0, 300);
        EXPECT_NE(line.find(c.shown), std::string::npos) << line.substr(0, 300);
        EXPECT_EQ(line.find('\x1b'), std::string::npos);
        // Together with the 150 letters required above, this limit shows that the long value was
        // cut and not dropped.
        EXPECT_LE(line.size(), 300u);
    }
}

}  // namespace

#endif
