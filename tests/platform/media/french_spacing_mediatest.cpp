// French puts a narrow no-break space (U+202F) before ":" ";" "!" "?": Pango must keep the mark
// on the line of the word before it, at every wrapping width.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "media/text_layout.h"

using platform::media::TextLayouter;
using platform::media::TextStyle;

namespace {

const std::string kNarrowSpace = "\u202F";
constexpr float kPixelSize = 44;

// The French catalogue lines that hold a narrow space, and one line with each high mark.
std::vector<std::string> sentencesWithNarrowSpaces() {
    std::vector<std::string> out = {
        "Quelle journée\u202F! Pourquoi attendre\u202F? Osez\u202F; tout ira "
        "bien, et pour une fois\u202F: souriez."};
    for (const char* file : {"catalogues/ball/texts_fr.txt", "catalogues/story/texts_fr.txt"}) {
        std::ifstream in(std::string(SOOTH_DATA_DIR) + "/" + file);
        for (std::string line; std::getline(in, line);)
            if (line.find(kNarrowSpace) != std::string::npos) out.push_back(line);
    }
    return out;
}

std::vector<std::string> splitAtSpaces(const std::string& text) {
    std::vector<std::string> units;
    std::size_t start = 0;
    for (std::size_t space; (space = text.find(' ', start)) != std::string::npos; start = space + 1)
        units.push_back(text.substr(start, space - start));
    units.push_back(text.substr(start));
    return units;
}

bool startsWithHighMark(const std::string& line) {
    return !line.empty() && (line[0] == ':' || line[0] == ';' || line[0] == '!' || line[0] == '?');
}

bool startsOrEndsWith(const std::string& line, const std::string& piece) {
    return line.size() >= piece.size() && (line.compare(0, piece.size(), piece) == 0 ||
                                           line.compare(line.size() - piece.size(), piece.size(), piece) == 0);
}

TextStyle french(const std::string& text, int width, bool balanced) {
    TextStyle style{text, kPixelSize, width, "fr", false};
    style.balanced = balanced;
    return style;
}

// Lays every sentence out at every width from the narrowest that holds its longest unbreakable
// piece (below it Pango must split a word, and may split it anywhere) and checks each break.
void expectMarksKeptWithTheirWords(bool balanced) {
    TextLayouter layouter;
    auto sentences = sentencesWithNarrowSpaces();
    // The fixed line plus at least one from the shipped French catalogues.
    ASSERT_GE(sentences.size(), 2u);
    for (const std::string& sentence : sentences) {
        SCOPED_TRACE(sentence);
        int narrowest = 80;
        for (const std::string& unit : splitAtSpaces(sentence))
            while (layouter.lines(french(unit, narrowest, false)).size() > 1) narrowest += 4;
        int gluedBreaks = 0;
        for (int width = narrowest; width <= 1000; width += 5) {
            auto lines = layouter.lines(french(sentence, width, balanced));
            std::string joined;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                joined += lines[i];
                EXPECT_FALSE(startsOrEndsWith(lines[i], kNarrowSpace)) << width << ": " << lines[i];
                if (i == 0) continue;
                EXPECT_FALSE(startsWithHighMark(lines[i])) << width << ": " << lines[i];
                // A break right before the word that carries the mark: the case under test.
                if (splitAtSpaces(lines[i]).front().find(kNarrowSpace) != std::string::npos) ++gluedBreaks;
            }
            EXPECT_EQ(joined, sentence) << width;
        }
        // The sweep reached the widths where the mark sits at the edge of a line.
        EXPECT_GT(gluedBreaks, 0);
    }
}

}  // namespace

TEST(FrenchSpacing, GreedyWrapKeepsHighPunctuationWithTheWordBeforeIt) { expectMarksKeptWithTheirWords(false); }

TEST(FrenchSpacing, BalancedWrapKeepsHighPunctuationWithTheWordBeforeIt) { expectMarksKeptWithTheirWords(true); }
