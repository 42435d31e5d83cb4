// The manual page says everything the program offers, and man renders it without a warning.
#ifdef SOOTH_BIN

#include <gtest/gtest.h>

#include "packaging/packaging_facts.h"

namespace {

using namespace packaging_facts;

std::string renderedManual(std::string& warnings) {
    int status = 0;
    std::string page = sourceFile("packaging/sooth.1");
    std::string text = run("LC_ALL=C MANWIDTH=1000 man -l " + page + " 2>/dev/null", status);
    EXPECT_EQ(status, 0) << "man -l " << page;
    warnings = run("LC_ALL=C MANWIDTH=80 man --warnings -l " + page + " 2>&1 >/dev/null", status);
    return text;
}

TEST(Manual, RendersWithoutWarningsAndNamesEverySubcommandAndFlagOfTheHelp) {
    std::string warnings;
    std::string text = renderedManual(warnings);
    EXPECT_EQ(warnings, "");
    std::set<std::string> subs = subcommands();
    ASSERT_FALSE(subs.empty());
    for (const std::string& sub : subs) {
        EXPECT_NE(text.find("sooth " + sub), std::string::npos) << "sooth " << sub;
        for (const std::string& flag : helpFlags(sub)) EXPECT_NE(text.find(flag), std::string::npos) << sub << " " << flag;
    }
    for (const std::string& flag : helpFlags("")) EXPECT_NE(text.find(flag), std::string::npos) << flag;
}

TEST(Manual, NamesTheKeysFilesEnvironmentAndExitStatuses) {
    std::string warnings;
    std::string text = renderedManual(warnings);
    for (const char* section : {"KEYS", "FILES", "ENVIRONMENT", "EXIT STATUS", "EXAMPLES"})
        EXPECT_NE(text.find(std::string("\n") + section + "\n"), std::string::npos) << section;
    for (const char* subsection : {"The advertisement", "The rating window", "Forgetting everything"})
        EXPECT_NE(text.find(std::string("\n   ") + subsection + "\n"), std::string::npos) << subsection;
    for (const char* key : {"Escape", "Space", "Ctrl+C"}) EXPECT_NE(text.find(key), std::string::npos) << key;
    for (const char* file : {"$XDG_DATA_HOME/sooth/prefs.sqlite3", "$XDG_CONFIG_HOME/sooth/sooth.toml"})
        EXPECT_NE(text.find(file), std::string::npos) << file;
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "HOME"})
        EXPECT_NE(text.find(variable), std::string::npos) << variable;
}

}  // namespace

#endif
