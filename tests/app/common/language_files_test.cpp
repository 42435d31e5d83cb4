// A bad language file stops the screen from being built, with one line naming the file and the
// line: a missing or misspelt key, a wrong type, a code claimed twice, a bad default, a catalogue
// that is not there.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ball/ball_texts.h"
#include "platform/data_folder.h"
#include "platform/errors.h"
#include "support/test_world.h"

namespace {

namespace fs = std::filesystem;

// A data folder holding a copy of the Ball screen's language files and catalogues.
class BadLanguageFile : public ::testing::Test {
public:
    // Also called by hand between cases. The copy has no overwrite option, so it fails on files
    // that already exist: "catalogues" must be gone before a second call.
    void SetUp() override {
        fs::create_directories(dir.file("catalogues"));
        fs::copy(fs::canonical(std::string(SOOTH_DATA_DIR) + "/catalogues/ball"), dir.file("catalogues/ball"),
                 fs::copy_options::recursive);
    }

    // The expected messages are built from this path too, so the loader has to spell the file's
    // name exactly this way.
    std::string path(const std::string& language) const {
        return dir.file("catalogues/ball/languages/" + language + ".toml");
    }
    // Binary mode keeps the bytes as they are, so an edit changes nothing but the text it
    // replaces.
    std::string read(const std::string& language) const {
        std::ifstream in(path(language), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Replaces the first `from` of the file with `to`; returns the line `from` was on.
    int edit(const std::string& language, const std::string& from, const std::string& to) {
        std::string text = read(language);
        std::size_t at = text.find(from);
        // A shipped file whose wording has changed stops the test here, instead of letting a case
        // run without its fault.
        if (at == std::string::npos) throw std::logic_error(language + ".toml no longer holds: " + from);
        // The stream is a temporary, closed at the end of this statement, so the next read or load
        // sees the whole file.
        std::ofstream(path(language), std::ios::binary | std::ios::trunc)
            << text.substr(0, at) + to + text.substr(at + from.size());
        return 1 + int(std::count(text.begin(), text.begin() + long(at), '\n'));
    }
    // The line of the first `what` in the file as it is now.
    int lineOf(const std::string& language, const std::string& what) {
        // Reads the file again, so a call after edit gives the line in the changed file. `what`
        // must be in it.
        std::string text = read(language);
        return 1 + int(std::count(text.begin(), text.begin() + long(text.find(what)), '\n'));
    }
    // The message of the error that reading the screen's texts raises, or "" when they read.
    std::string loadError() const {
        // Only a LoadError becomes a message; an exception of another type leaves this function
        // and fails the test.
        try {
            app::BallTexts::load(platform::DataFolder(dir.path()));
        } catch (const platform::LoadError& e) {
            return e.what();
        }
        return "";
    }

    // Public, like the helpers, because the cases reach them through a BadLanguageFile reference,
    // which protected access would not allow from the test's derived class.
    testing_support::TempDir dir;
};

// Shows that the unedited copy raises nothing, so an error in the next test comes from the edit
// made there.
TEST_F(BadLanguageFile, TheCopyAsShippedReads) { EXPECT_EQ(loadError(), ""); }

TEST_F(BadLanguageFile, EachFaultNamesTheFileAndTheLine) {
    struct Case {
        const char* what;
        // Makes the fault in the fresh copy; returns the message expected, "FILE:LINE: ..."
        // included.
        std::function<std::string(BadLanguageFile&)> make;
    };
    const Case cases[] = {
        {"a text missing",
         [](BadLanguageFile& t) {
             // The removed key has no line any more, so the message points at the header of its
             // section, looked up after the edit.
             t.edit("fr", "Otziv_Down = \"C'est très important pour nous!\"\n", "");
             return t.path("fr") + ":" + std::to_string(t.lineOf("fr", "[interface]")) +
                    ": [interface] lacks Otziv_Down";
         }},
        {"an unknown key",
         [](BadLanguageFile& t) {
             // The added line pushes tap down by one and takes its number, so the line edit
             // returns is that of the unknown key.
             int line = t.edit("fr", "tap = ", "tap_prompt = \"Touchez\"\ntap = ");
             return t.path("fr") + ":" + std::to_string(line) + ": unknown key interface.tap_prompt";
         }},
        {"an unknown section",
         [](BadLanguageFile& t) {
             int line = t.edit("fr", "[first_view]", "[ratings]\nstars = 5\n\n[first_view]");
             return t.path("fr") + ":" + std::to_string(line) + ": unknown section [ratings]";
         }},
        {"an unknown key outside the sections",
         [](BadLanguageFile& t) {
             // A key ahead of the sections is named bare, without the "interface." style of
             // prefix.
             int line = t.edit("fr", "codes = ", "language = \"French\"\ncodes = ");
             return t.path("fr") + ":" + std::to_string(line) + ": unknown key language";
         }},
        {"a number as a text",
         [](BadLanguageFile& t) {
             int line = t.edit("fr", "tap = \"Touche l'écran\"", "tap = 5");
             return t.path("fr") + ":" + std::to_string(line) + ": interface.tap must be a text";
         }},
        {"an empty text",
         [](BadLanguageFile& t) {
             int line = t.edit("fr", "tap = \"Touche l'écran\"", "tap = \"\"");
             return t.path("fr") + ":" + std::to_string(line) + ": interface.tap must not be empty";
         }},
        {"a text as a count",
         [](BadLanguageFile& t) {
             int line = t.edit("fr", "entries = 90", "entries = \"90\"");
             return t.path("fr") + ":" + std::to_string(line) +
                    ": first_view.entries must be a whole number, 2 or more";
         }},
        {"codes not a list",
         [](BadLanguageFile& t) {
             int line = t.edit("fr", "codes = [\"fr\"]", "codes = \"fr\"");
             return t.path("fr") + ":" + std::to_string(line) + ": codes must be a list of language codes";
         }},
        {"a code claimed twice",
         [](BadLanguageFile& t) {
             // The edit is in de, yet the message blames fr: de has claimed the code by the time
             // fr is read, so this case depends on the order in which the files are read.
             t.edit("de", "codes = [\"de\"]", "codes = [\"de\", \"fr\"]");
             return t.path("fr") + ":" + std::to_string(t.lineOf("fr", "codes")) + ": code \"fr\" is in " +
                    t.path("de") + " already";
         }},
        {"not TOML",
         [](BadLanguageFile& t) {
             // The closing quote is gone. What follows the line number is the parser's wording, so
             // the expected text stops before it.
             int line = t.edit("fr", "tap = \"Touche l'écran\"", "tap = \"Touche l'écran");
             return t.path("fr") + ":" + std::to_string(line) + ": ";
         }},
        {"a second default",
         [](BadLanguageFile& t) {
             // The untouched en already holds the default, so the blame falls on fr, the later of
             // the two.
             int line = t.edit("fr", "codes = ", "default = true\ncodes = ");
             return t.path("fr") + ":" + std::to_string(line) + ": default = true, but " + t.path("en") +
                    " is the default already";
         }},
        {"no default",
         [](BadLanguageFile& t) {
             // With no default anywhere there is no single file to blame, so the message names the
             // folder and has no line.
             t.edit("en", "default = true", "codes = [\"en\"]");
             return t.dir.file("catalogues/ball/languages") + ": no language file says default = true";
         }},
        {"a default lacking a section",
         [](BadLanguageFile& t) {
             // Renaming the header makes two faults, a missing section and an unknown one; the
             // missing one is expected, at the line that declares the default.
             t.edit("en", "[repeat_view]", "[repeat_views]");
             return t.path("en") + ":" + std::to_string(t.lineOf("en", "default = true")) +
                    ": the default language lacks [repeat_view]";
         }},
        {"a catalogue outside the folder",
         [](BadLanguageFile& t) {
             // The name itself is refused, at its line in the language file, whether or not such a
             // catalogue exists.
             int line = t.edit("fr", "\"texts_fr.txt\"", "\"../story/texts_fr.txt\"");
             return t.path("fr") + ":" + std::to_string(line) +
                    ": first_view.catalogue must name a .txt file of this folder";
         }},
        {"a catalogue that is not there",
         [](BadLanguageFile& t) {
             // Here the name is well formed, so the error comes from opening the catalogue and
             // names that file, without a line.
             t.edit("fr", "\"texts_fr.txt\"", "\"texts_eo.txt\"");
             return t.dir.file("catalogues/ball/texts_eo.txt") + ": cannot open catalogue";
         }},
        {"a count the catalogue does not hold",
         [](BadLanguageFile& t) {
             // The language file asks for 91 and the catalogue holds 90; the message names the
             // catalogue, although the edit was in the language file.
             t.edit("fr", "entries = 90", "entries = 91");
             return t.dir.file("catalogues/ball/texts_fr.txt") + ": holds 90 entries, expected 91";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a clean copy, or the faults of earlier cases would add up.
        fs::remove_all(dir.file("catalogues"));
        SetUp();
        // The fault has to be made before the load; make also works out the expected line from the
        // files as they then are.
        std::string expected = c.make(*this);
        std::string message = loadError();
        // Only the start is compared, which lets a case leave the end open. A message that is
        // shorter or empty simply differs, as substr stops at its end.
        EXPECT_EQ(message.substr(0, expected.size()), expected) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
}

}  // namespace
