// A language added only as data: a copy of the installed data folder gains a language file and a
// catalogue for each screen, and the program, run on it with --lang of the new code, shows that
// language's texts, with no change to the program.
#ifdef SOOTH_BIN

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/screens.h"
#include "support/sooth_runs.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::dumpedText;
using testing_support::Outcome;
using testing_support::TempDir;

// Esperanto, which no shipped file names.
const std::string kCode = "eo";

// An installation of its own: the program beside share/sooth, whose catalogues are copies.
class NewLanguage : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(install.file("bin"));
        fs::create_directories(install.file("share/sooth/catalogues"));
        std::error_code ec;
        fs::create_hard_link(SOOTH_BIN, program(), ec);
        if (ec) fs::copy_file(SOOTH_BIN, program());
        const std::string data = SOOTH_DATA_DIR;
        for (const char* part : {"config", "pictures", "scenes", "shaders", "sounds", "interface"})
            fs::create_directory_symlink(fs::canonical(data + "/" + part), install.file("share/sooth/") + part);
        for (const std::string& screen : platform::installedScreens(data))
            fs::copy(fs::canonical(data + "/catalogues/" + screen), catalogues(screen), fs::copy_options::recursive);
    }

    std::string program() const { return install.file("bin/sooth"); }
    std::string catalogues(const std::string& screen) const { return install.file("share/sooth/catalogues/" + screen); }

    static void write(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    // A catalogue of `count` distinct Esperanto sentences.
    static std::vector<std::string> sentences(int count) {
        std::vector<std::string> out;
        for (int i = 1; i <= count; ++i)
            out.push_back("Hodiaŭ la steloj promesas al vi ĝojon numero " + std::to_string(i) + ".");
        return out;
    }
    static void writeCatalogue(const std::string& path, const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        write(path, text);
    }

    // The screen's first frame in `lang` on the given store, dumped.
    Outcome run(const std::string& scene, const std::string& lang, const std::string& prefs, const std::string& dump) {
        return testing_support::runSooth(
            {"--headless", "--scene", scene, "--lang", lang, "--today", "2026-12-31", "--seed", "5", "--ad-ready-at",
             "never", "--frames", "2", "--prefs", prefs, "--dump", "1:" + dump},
            program());
    }

    TempDir install, work;
};

TEST_F(NewLanguage, TheStoryScreenPicksUpItsFiles) {
    // Before: the code is unknown, so the screen speaks English.
    ASSERT_EQ(run("story", kCode, work.file("before.sqlite3"), work.file("before.json")).status, 0);
    EXPECT_EQ(dumpedText(work.file("before.json"), "tap"), "Touch the screen");

    write(catalogues("story") + "/languages/eo.toml", R"(codes = ["eo"]

[prompts]
tap = "Tuŝu la ekranon"
tap_two = "Tuŝu la sferon"

[first_view]
catalogue = "texts_eo.txt"
entries = 30
prefix = "Hodiaŭ "
suffix = ". Ĉi-tage la steloj diras:"
come_back = "Por la sekva antaŭdiro, revenu morgaŭ "

[repeat_view]
prefix = "Vi jam konas la antaŭdiron de hodiaŭ "
suffix = ". Ĝi estis jene:"
)");
    std::vector<std::string> lines = sentences(30);
    writeCatalogue(catalogues("story") + "/texts_eo.txt", lines);

    std::string prefs = work.file("prefs.sqlite3");
    Outcome first = run("story", kCode, prefs, work.file("first.json"));
    ASSERT_EQ(first.status, 0) << first.describe();
    EXPECT_EQ(dumpedText(work.file("first.json"), "tap"), "Tuŝu la ekranon");
    EXPECT_EQ(dumpedText(work.file("first.json"), "tap_two"), "Tuŝu la sferon");
    EXPECT_NE(std::ranges::find(lines, dumpedText(work.file("first.json"), "Predsk")), lines.end());
    EXPECT_EQ(dumpedText(work.file("first.json"), "DATE"), "Hodiaŭ 31.12.2026. Ĉi-tage la steloj diras:");
    EXPECT_EQ(dumpedText(work.file("first.json"), "TOMORROW"), "Por la sekva antaŭdiro, revenu morgaŭ 01.01.2027");
    // A second start of the day shows the new repeat-view line.
    ASSERT_EQ(run("story", kCode, prefs, work.file("second.json")).status, 0);
    EXPECT_EQ(dumpedText(work.file("second.json"), "DATE"),
              "Vi jam konas la antaŭdiron de hodiaŭ 31.12.2026. Ĝi estis jene:");
}

// Interface texts alone: the draw stays with the English catalogue and lines, as for "de".
TEST_F(NewLanguage, TheBallScreenPicksUpItsFilesWithOrWithoutACatalogue) {
    const std::string interface = R"(codes = ["eo"]

[interface]
tap = "Tuŝu la ekranon"
Otziv_Up = "Bonvolu taksi nian apon!"
Otziv_Down = "Tio estas tre grava por ni!"
Otziv_Otmena = "Dankon pro via takso!"

[repeat_view]
prefix = "Vi jam konas la antaŭdiron de hodiaŭ "
suffix = ". Ĝi estis jene:"
)";
    write(catalogues("ball") + "/languages/eo.toml", interface);
    ASSERT_EQ(run("ball", kCode, work.file("a.sqlite3"), work.file("a.json")).status, 0);
    EXPECT_EQ(dumpedText(work.file("a.json"), "tap"), "Tuŝu la ekranon");
    EXPECT_EQ(dumpedText(work.file("a.json"), "Otziv_Up"), "Bonvolu taksi nian apon!");
    EXPECT_EQ(dumpedText(work.file("a.json"), "Otziv_Down"), "Tio estas tre grava por ni!");
    EXPECT_EQ(dumpedText(work.file("a.json"), "Otziv_Otmena"), "Dankon pro via takso!");
    EXPECT_EQ(dumpedText(work.file("a.json"), "DATE"), "Today 31.12.2026. On this day the stars say:");

    write(catalogues("ball") + "/languages/eo.toml", interface + R"(
[first_view]
catalogue = "texts_eo.txt"
entries = 90
prefix = "Hodiaŭ "
suffix = ". Ĉi-tage la steloj diras:"
come_back = "Por la sekva antaŭdiro, revenu morgaŭ "
)");
    std::vector<std::string> lines = sentences(90);
    writeCatalogue(catalogues("ball") + "/texts_eo.txt", lines);
    Outcome o = run("ball", kCode, work.file("b.sqlite3"), work.file("b.json"));
    ASSERT_EQ(o.status, 0) << o.describe();
    EXPECT_NE(std::ranges::find(lines, dumpedText(work.file("b.json"), "create")), lines.end());
    EXPECT_EQ(dumpedText(work.file("b.json"), "DATE"), "Hodiaŭ 31.12.2026. Ĉi-tage la steloj diras:");
    EXPECT_EQ(dumpedText(work.file("b.json"), "TOMORROW"), "Por la sekva antaŭdiro, revenu morgaŭ 01.01.2027");
    // Every other language is as before.
    ASSERT_EQ(run("ball", "fr", work.file("c.sqlite3"), work.file("c.json")).status, 0);
    EXPECT_EQ(dumpedText(work.file("c.json"), "tap"), "Touche l'écran");
}

}  // namespace

#endif
