// The launcher, the metainfo, the autostart entry and the completions the build writes hold what
// the language files say, every field of every language, and nothing written by hand.
#ifdef SOOTH_BIN

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "packaging/packaging_facts.h"

namespace {

using namespace packaging_facts;
using Texts = std::map<std::string, std::string>;

// Every file of packaging/languages, by locale, as field -> text.
std::map<std::string, Texts> languageFiles() {
    // Only the file name's stem becomes the locale, so a file pt.txt is kept under "pt".
    std::map<std::string, Texts> out;
    for (const auto& entry : std::filesystem::directory_iterator(sourceFile("packaging/languages"))) {
        Texts& texts = out[entry.path().stem().string()];
        std::istringstream lines(readSource("packaging/languages/" + entry.path().filename().string()));
        // Blank lines and lines starting with # are skipped. The first tab ends the field, and
        // later tabs stay in the text. On a line without a tab, find gives npos and npos + 1 wraps
        // to 0, so the whole line becomes both field and text. If a field comes twice, the last
        // one wins.
        for (std::string line; std::getline(lines, line);)
            if (!line.empty() && line[0] != '#')
                texts[line.substr(0, line.find('\t'))] = line.substr(line.find('\t') + 1);
    }
    return out;
}

// A screen's names in the launcher, app/NAME/launcher.txt, by locale.
Texts launcherNames(const std::string& screen) {
    // The format is that of the language files, with the locale where they have the field. A
    // locale the file lacks has no entry, so a lookup with [] gives an empty name.
    Texts out;
    std::istringstream lines(readSource("app/" + screen + "/launcher.txt"));
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] != '#') out[line.substr(0, line.find('\t'))] = line.substr(line.find('\t') + 1);
    return out;
}

std::string xmlEscaped(std::string text) {
    // The ampersand must go first: "a<b" becomes "a&lt;b", and escaping & after that would turn it
    // into "a&amp;lt;b". Moving on by the length of the replacement keeps the search from finding
    // the & it has just written, which would loop forever.
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"&", "&amp;"}, {"<", "&lt;"}, {">", "&gt;"}})
        for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
            text.replace(at, from.size(), to);
    return text;
}

TEST(TranslatedFiles, EveryLanguageFileHasEveryFieldAndEveryTableLanguageAFile) {
    std::map<std::string, Texts> files = languageFiles();
    // English is the measure for the other languages, and files.at("en") below would throw without
    // it, so the test stops here.
    ASSERT_TRUE(files.contains("en"));
    // Fields are taken from the English file only: one missing or empty elsewhere fails, while an
    // extra field in another language passes.
    for (const auto& [locale, texts] : files)
        for (const auto& [field, english] : files.at("en")) {
            auto it = texts.find(field);
            EXPECT_TRUE(it != texts.end() && !it->second.empty()) << locale << ".txt: " << field;
        }
    // The other direction: a language may have table texts and yet no file here. Codes go through
    // localeFor first, as files are named by locale.
    for (const std::string& code : tableLanguages())
        EXPECT_TRUE(files.contains(localeFor(code))) << "no packaging/languages/" << localeFor(code) << ".txt";
}

TEST(TranslatedFiles, HoldEachLanguageFilesTextsAndTheTablesCodes) {
    const std::string desktop = readBuilt("packaging/sooth.desktop");
    const std::string metainfo = readBuilt("packaging/sooth.metainfo.xml");
    const std::string autostart = readBuilt("packaging/notify/sooth-notify.desktop.in");
    // The launcher's keys of the main group, in the order they come, and each screen's action.
    const std::pair<const char*, const char*> launcher[] = {
        {"Name", "name"}, {"GenericName", "generic_name"}, {"Comment", "comment"}, {"Keywords", "keywords"}};
    for (const auto& [locale, texts] : languageFiles()) {
        SCOPED_TRACE(locale);
        // English is the untagged default, "Name=", while a locale such as ru gets "Name[ru]=".
        const std::string tag = locale == "en" ? "" : "[" + locale + "]";
        const std::string lang = locale == "en" ? "" : " xml:lang=\"" + locale + "\"";
        // The newlines on both sides make the match a whole line, so "Name=" is not found inside
        // "GenericName=" and a longer value does not pass. Where the line stands in the file is
        // not checked.
        for (const auto& [key, field] : launcher)
            EXPECT_NE(desktop.find("\n" + std::string(key) + tag + "=" + texts.at(field) + "\n"), std::string::npos)
                << key;
        for (const std::string& screen : screens()) {
            const std::size_t group = desktop.find("[Desktop Action " + actionOf(screen) + "]");
            // Going on with npos would make substr throw, so a missing group ends the test here.
            ASSERT_NE(group, std::string::npos) << screen;
            // This text runs from the group's header to the end of the file, so later groups are
            // in it too.
            const std::string action = desktop.substr(group), name = launcherNames(screen)[locale];
            EXPECT_FALSE(name.empty()) << "app/" << screen << "/launcher.txt: " << locale;
            // Comparing positions ties the name to this group: if the first Name line after the
            // header holds another text and the right one comes only in a later action's group,
            // the two positions differ.
            EXPECT_EQ(action.find("\nName" + tag + "=" + name + "\n"), action.find("\nName" + tag + "=")) << screen;
        }
        // Elements repeat (three p, two li), so each text is looked for with its own tags around
        // it, wherever it stands. Texts are escaped here because the metainfo is XML; the
        // launcher's are compared as they are.
        for (const auto& [element, field] : {std::pair<std::string, std::string>{"name", "name"},
                                             {"summary", "comment"},
                                             {"p", "description"},
                                             {"p", "screens_intro"},
                                             {"li", "screen_ball"},
                                             {"li", "screen_story"},
                                             {"p", "details"}})
            EXPECT_NE(metainfo.find("<" + element + lang + ">" + xmlEscaped(texts.at(field)) + "</" + element + ">"),
                      std::string::npos)
                << element;
        EXPECT_NE(autostart.find("\nName" + tag + "=" + texts.at("autostart_name") + "\n"), std::string::npos);
        EXPECT_NE(autostart.find("\nComment" + tag + "=" + texts.at("autostart_comment") + "\n"), std::string::npos);
    }
    // The searches above pass whatever else the files hold, so a marker left behind needs its own
    // check.
    EXPECT_EQ(desktop.find("#TRANSLATED"), std::string::npos);
    EXPECT_EQ(metainfo.find("TRANSLATED"), std::string::npos);

    // The completions offer the tables' codes (English, the default row, among them).
    std::set<std::string> codes = tableLanguages();
    codes.insert("en");
    std::string list;
    for (const std::string& c : codes) list += (list.empty() ? "" : " ") + c;
    // The quote, bracket or line end after the list is part of the match, so a completion offering
    // one more code at the end fails.
    EXPECT_NE(readBuilt("packaging/completions/sooth.bash").find("languages=\"" + list + "\""), std::string::npos);
    EXPECT_NE(readBuilt("packaging/completions/_sooth").find("sooth_languages=(" + list + ")"), std::string::npos);
    EXPECT_NE(readBuilt("packaging/completions/sooth.fish").find("sooth_languages " + list + "\n"), std::string::npos);
}

}  // namespace

#endif
