// The manual page says everything the program offers, and man renders it without a warning.
#ifdef SOOTH_BIN

#include <gtest/gtest.h>

#include <regex>

#include "packaging/packaging_facts.h"

namespace {

using namespace packaging_facts;

// Renders the built manual page with man and searches the text for what the program itself
// reports: its subcommands, flags, keys, places and screens. The page is rendered twice, once very
// wide for the text the tests search and once at 80 columns for the warnings handed back through
// the parameter. Tests that care where a name stands first cut out one section by its heading. The
// expected names come from the built program, its source and its installed screens, so adding one
// there without describing it here fails a test.
std::string renderedManual(std::string& warnings) {
    int status = 0;
    std::string page = builtFile("packaging/sooth.1");
    // At 1000 columns long phrases such as the synopsis stay on one line, so a plain find is not
    // defeated by a wrap. LC_ALL=C keeps the headings and messages untranslated.
    std::string text = run("LC_ALL=C MANWIDTH=1000 man -l " + page + " 2>/dev/null", status);
    EXPECT_EQ(status, 0) << "man -l " << page;
    // The order of the redirections matters: stderr is first pointed at the captured output, then
    // stdout is discarded. Swapped, both would be discarded and warnings would always be empty.
    warnings = run("LC_ALL=C MANWIDTH=80 man --warnings -l " + page + " 2>&1 >/dev/null", status);
    return text;
}

TEST(Manual, RendersWithoutWarningsAndNamesEverySubcommandAndFlagOfTheHelp) {
    std::string warnings;
    std::string text = renderedManual(warnings);
    EXPECT_EQ(warnings, "");
    std::set<std::string> subs = subcommands();
    // Stops here on an empty set, since the loop below would then check no subcommand.
    ASSERT_FALSE(subs.empty());
    // The usage, the help's lines before its first group of flags, names every subcommand.
    std::string help = helpOf(""), usage = help.substr(0, help.find("\nOptions:"));
    for (const std::string& sub : subs) {
        EXPECT_NE(text.find("sooth " + sub), std::string::npos) << "sooth " << sub;
        EXPECT_NE(usage.find(" sooth " + sub + " [OPTIONS]"), std::string::npos) << "sooth --help: sooth " << sub;
        for (const std::string& flag : helpFlags(sub))
            EXPECT_NE(text.find(flag), std::string::npos) << sub << " " << flag;
    }
    for (const std::string& flag : helpFlags("")) EXPECT_NE(text.find(flag), std::string::npos) << flag;
}

// The text of one top-level section of the rendered page, up to the next heading.
std::string section(const std::string& text, const std::string& name) {
    // Headings start in the first column while body text is indented, so the newlines on both
    // sides keep the same word within a sentence from matching.
    std::size_t start = text.find("\n" + name + "\n");
    // A missing section gives an empty text, in which the callers' searches then fail.
    if (start == std::string::npos) return "";
    // Skips the name and both newlines, 6 characters for "KEYS", so that the search for the next
    // heading starts in the body.
    start += name.size() + 2;
    // Lines of capitals and spaces alone. Subsection titles are indented and in mixed case, so
    // they stay inside their section.
    static const std::regex heading("\n[A-Z][A-Z ]+\n");
    std::smatch next;
    std::string rest = text.substr(start);
    // The last section has no heading after it and runs to the end of the page.
    return std::regex_search(rest, next, heading) ? rest.substr(0, next.position(0)) : rest;
}

// The keys, input-script key names and kept places come from the program, so a key or a file
// added there and not described here fails.
TEST(Manual, DescribesEveryKeyScriptKeyAndPlaceTheProgramNames) {
    std::string warnings;
    std::string text = renderedManual(warnings);
    std::string keys = section(text, "KEYS"), script = section(text, "INPUT SCRIPTS"), files = section(text, "FILES");
    std::set<std::string> helpKeyNames = helpKeys();
    // A known name is required first: if the pattern in helpKeys() stopped matching the help, the
    // loop would have nothing to check.
    EXPECT_TRUE(helpKeyNames.contains("Escape") && helpKeyNames.contains("F11")) << "the help names no keys";
    for (const std::string& key : helpKeyNames) EXPECT_NE(keys.find(key), std::string::npos) << "KEYS: " << key;
    std::set<std::string> scriptKeyNames = scriptKeys();
    EXPECT_TRUE(scriptKeyNames.contains("escape")) << "the input script names no keys";
    for (const std::string& key : scriptKeyNames)
        EXPECT_NE(script.find(key), std::string::npos) << "INPUT SCRIPTS: " << key;
    std::set<std::string> places = helpPlaces("");
    // Subcommands have their own help, so their places are added to the main help's; a place
    // already in the set is not added twice.
    for (const std::string& sub : subcommands()) places.merge(helpPlaces(sub));
    EXPECT_TRUE(places.contains("$XDG_DATA_HOME/sooth/prefs.sqlite3")) << "the help names no store";
    for (const std::string& place : places) EXPECT_NE(files.find(place), std::string::npos) << "FILES: " << place;
}

// Each place the page offers --scene's values names every installed screen.
TEST(Manual, OffersEveryInstalledScreenForScene) {
    std::string warnings;
    std::string text = renderedManual(warnings);
    std::string choices;
    // Joins the names in the set's sorted order with no leading bar, "ball|story" for those two,
    // so the page must list them in that order.
    for (const std::string& screen : screens()) choices += (choices.empty() ? "" : "|") + screen;
    EXPECT_NE(choices.find("ball"), std::string::npos);
    EXPECT_NE(choices.find("story"), std::string::npos);
    std::string synopsis = section(text, "SYNOPSIS"), options = section(text, "OPTIONS");
    EXPECT_NE(synopsis.find("sooth [--scene " + choices + "|FILE.json]"), std::string::npos) << synopsis;
    for (const char* sub : {"today", "notify"})
        EXPECT_NE(synopsis.find("sooth " + std::string(sub) + " [--scene " + choices + "]"), std::string::npos) << sub;
    // The newline requires the option's line to end right after FILE.json, with its description
    // below. The message shows just the start of the section.
    EXPECT_NE(options.find("--scene " + choices + "|FILE.json\n"), std::string::npos) << options.substr(0, 400);
}

TEST(Manual, NamesTheKeysFilesEnvironmentAndExitStatuses) {
    std::string warnings;
    std::string text = renderedManual(warnings);
    // Inside this loop the name section is the variable and hides the function; the call further
    // down works because the loop's scope has ended.
    for (const char* section : {"KEYS", "FILES", "ENVIRONMENT", "EXIT STATUS", "EXAMPLES"})
        EXPECT_NE(text.find(std::string("\n") + section + "\n"), std::string::npos) << section;
    // The three spaces are the indentation man gives a subsection title, which sets it apart from
    // a top-level heading.
    for (const char* subsection : {"The advertisement", "The rating window", "Forgetting everything"})
        EXPECT_NE(text.find(std::string("\n   ") + subsection + "\n"), std::string::npos) << subsection;
    for (const char* key : {"Escape", "Space", "Ctrl+C"}) EXPECT_NE(text.find(key), std::string::npos) << key;
    for (const char* file : {"$XDG_DATA_HOME/sooth/prefs.sqlite3", "$XDG_CONFIG_HOME/sooth/sooth.toml",
                             "$XDG_STATE_HOME/sooth/window", "$XDG_CACHE_HOME/sooth/"})
        EXPECT_NE(text.find(file), std::string::npos) << file;
    // Looked up in this section alone, because names such as XDG_DATA_HOME also stand in the file
    // paths checked above.
    std::string environment = section(text, "ENVIRONMENT");
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG", "XDG_DATA_HOME", "XDG_CONFIG_HOME",
                                 "XDG_STATE_HOME", "XDG_CACHE_HOME", "HOME", "DISPLAY", "WAYLAND_DISPLAY"})
        EXPECT_NE(environment.find(variable), std::string::npos) << variable;
}

}  // namespace

#endif
