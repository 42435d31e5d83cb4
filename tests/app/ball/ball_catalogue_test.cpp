// The nine catalogues are checked when the screen is built: a bad file names itself and its line.
#include <filesystem>
#include <fstream>

#include "ball/ball.h"
#include "ball_support.h"
#include "platform/errors.h"

namespace {

using namespace ball_test;
namespace fs = std::filesystem;

// A data folder holding a copy of the Ball screen's language files and catalogues, one of them
// rewritten.
class BadCatalogue : public ::testing::Test {
protected:
    // The parent folder must exist before the copy, which creates only catalogues/ball itself. The
    // whole folder is copied so that the one file a test changes is the only fault the screen can
    // meet.
    void SetUp() override {
        fs::create_directories(dir.file("catalogues"));
        fs::copy(fs::canonical(std::string(SOOTH_DATA_DIR) + "/catalogues/ball"), dir.file("catalogues/ball"),
                 fs::copy_options::recursive);
        lines = catalogue("texts_fr");
    }

    // Replaces the whole file. Binary mode writes the bytes as given, which the case with invalid
    // UTF-8 relies on.
    void writeFrench(const std::vector<std::string>& content) {
        std::ofstream out(dir.file("catalogues/ball/texts_fr.txt"), std::ios::binary | std::ios::trunc);
        for (auto& line : content) out << line << '\n';
    }
    // The message of the error that building the screen raises, or "" when it builds.
    std::string buildError() {
        // Only LoadError becomes text; another exception type escapes and fails the test.
        try {
            app::Ball ball{platform::DataFolder(dir.path())};
        } catch (const platform::LoadError& e) {
            return e.what();
        }
        return "";
    }

    // GoogleTest builds a new fixture for each test, so a changed folder is not carried into the
    // next one.
    testing_support::TempDir dir;
    std::vector<std::string> lines;
};

TEST_F(BadCatalogue, EachFaultNamesTheFileAndTheLine) {
    struct Case {
        const char* what;
        int line;
        std::string replacement;
        const char* message;
    };
    // Line numbers count from 1, as in the messages. The long entry has 109 characters, one past
    // the limit of 108. The repeat row leaves its replacement empty because the loop fills it in.
    const Case cases[] = {
        {"empty line", 5, "", "texts_fr.txt:5: empty entry"},
        {"blank line", 6, "   ", "texts_fr.txt:6: empty entry"},
        {"too long", 7, std::string(109, 'a'), "texts_fr.txt:7: entry of 109 characters, more than 108"},
        {"repeat", 9, "", "texts_fr.txt:9: repeats line 3"},
        {"not UTF-8", 11, "\xff\xfe", "texts_fr.txt:11: not valid UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts again from the unchanged entries, so the faults of earlier cases do not pile up.
        auto content = lines;
        content[std::size_t(c.line - 1)] = std::string(c.what) == "repeat" ? lines[2] : c.replacement;
        writeFrench(content);
        EXPECT_NE(buildError().find(c.message), std::string::npos) << buildError();
    }
}

TEST_F(BadCatalogue, WrongCountNamesTheFile) {
    auto shorter = lines;
    // One entry fewer than 90 gives the 89 in the message.
    shorter.pop_back();
    writeFrench(shorter);
    EXPECT_NE(buildError().find("texts_fr.txt: holds 89 entries, expected 90"), std::string::npos) << buildError();
    auto longer = lines;
    // Entry 91 is new text, so it cannot be taken for a repeat. The message is checked in two
    // pieces, leaving the words between them open.
    longer.emplace_back("Une nouvelle porte s'ouvre devant vous");
    writeFrench(longer);
    EXPECT_NE(buildError().find("texts_fr.txt: holds more than"), std::string::npos) << buildError();
    EXPECT_NE(buildError().find("expected 90"), std::string::npos) << buildError();
}

TEST_F(BadCatalogue, LengthIsCountedInCharactersNotBytes) {
    auto content = lines;
    // The letter takes two bytes in UTF-8, so a limit counted in bytes would refuse this entry. At
    // exactly 108 characters it also shows that the limit itself is allowed.
    std::string cyrillic;
    for (int i = 0; i < 108; ++i) cyrillic += "ж";  // 216 bytes
    content[0] = cyrillic;
    writeFrench(content);
    EXPECT_EQ(buildError(), "");
}

TEST_F(BadCatalogue, MissingFileIsNamed) {
    // The other catalogues stay in place, so the error can only come from the removed one.
    fs::remove(dir.file("catalogues/ball/texts_zh.txt"));
    EXPECT_NE(buildError().find("texts_zh.txt: cannot open catalogue"), std::string::npos) << buildError();
}

TEST(BallCatalogues, ShippedListsHaveTheirSizesAndTheEnglishOpening) {
    // The Russian list has its own size, 123, apart from the 90 shared by the eight below.
    EXPECT_EQ(catalogue("texts_ru").size(), 123u);
    for (const char* name :
         {"texts_fr", "texts_en", "texts_es", "texts_hi", "texts_id", "texts_ko", "texts_pt", "texts_zh"})
        EXPECT_EQ(catalogue(name).size(), 90u) << name;
    auto texts_en = catalogue("texts_en");
    // Pins the order as well as the wording: an entry inserted at the front would fail these
    // checks.
    EXPECT_EQ(texts_en[0], "Take the initiative and the success will not take long");
    EXPECT_EQ(texts_en[1], "Your hopes and plans come true");
    EXPECT_EQ(texts_en[2], "Get ready for a romantic adventure");
}

}  // namespace
