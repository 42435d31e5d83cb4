// A wrapped text keeps the greedy layout's number of lines but evens them out, in every script,
// so that no word is left alone on a last line; two lines part at a sentence's or clause's end
// where that keeps them of similar length.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "media/text_layout.h"

using platform::media::TextLayouter;
using platform::media::TextStyle;

namespace {

struct Case {
    const char* where;
    const char* text;
    const char* language;
    float pixelSize;
    int width;
    bool bold;
};

// Sizes and widths as the screens lay these texts out (a 540 px portrait window, or the stage of
// a 1920 x 1080 full screen), where greedy wrapping leaves a short last line.
const Case kCases[] = {
    {"Ball date line at 540 px", "Today 24.12.2026. On this day the stars say:", "en", 22, 450, false},
    {"Ball sentence in full screen", "Attendez-vous à un cadeau qui vous réchauffera le cœur", "fr", 36, 506, true},
    {"Story sentence in full screen", "Passez la soirée en famille, cela vous réchauffera le cœur.", "fr", 37.125f, 529,
     true},
    {"Story sentence at 540 px", "วันนี้เป็นวันดีที่จะเริ่มเรียนรู้สิ่งใหม่ๆ", "th", 33, 470, true},
    {"Story date line, narrow", "اليوم 24.12.2026. في هذا اليوم يقول النجوم", "ar", 22, 360, false},
};

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l;
    return all;
}

}  // namespace

TEST(BalancedLines, LastLineIsAtLeastAThirdOfTheLongestWithTheSameLineCount) {
    TextLayouter layouter;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.where);
        TextStyle greedy{c.text, c.pixelSize, c.width, c.language, c.bold};
        greedy.balanced = false;
        TextStyle balanced = greedy;
        balanced.balanced = true;

        std::vector<int> before = layouter.lineWidths(greedy), after = layouter.lineWidths(balanced);
        ASSERT_GE(before.size(), 2u);
        int longestBefore = *std::max_element(before.begin(), before.end());
        // The case shows the fault: greedy wrapping left the last line short.
        ASSERT_LT(3 * before.back(), longestBefore);

        ASSERT_EQ(after.size(), before.size());
        int longest = *std::max_element(after.begin(), after.end());
        EXPECT_GE(3 * after.back(), longest);
        EXPECT_LE(longest, c.width);
        // The same text, broken at Pango's own opportunities for the script.
        EXPECT_EQ(joined(layouter.lines(balanced)), c.text);
    }
}

TEST(BalancedLines, BalancedLinesStayCentredInTheFullWidth) {
    TextLayouter layouter;
    const Case& c = kCases[0];
    TextStyle greedy{c.text, c.pixelSize, c.width, c.language, c.bold};
    greedy.balanced = false;
    TextStyle balanced = greedy;
    balanced.balanced = true;
    // Columns inked (alpha over half) in the bitmap, relative to the layout box's left edge.
    auto inkSpan = [](const platform::media::TextBitmap& b) {
        int left = b.width, right = -1;
        for (int y = 0; y < b.height; ++y)
            for (int x = 0; x < b.width; ++x)
                if (b.rgba[(std::size_t(y) * std::size_t(b.width) + std::size_t(x)) * 4] > 128)
                    left = std::min(left, x), right = std::max(right, x);
        return std::pair{left - b.originX, right - b.originX};
    };
    auto [gl, gr] = inkSpan(layouter.render(greedy));
    auto [bl, br] = inkSpan(layouter.render(balanced));
    // Both are centred on the middle of the width, the balanced one narrower.
    EXPECT_NEAR((gl + gr) / 2.0, c.width / 2.0, 3);
    EXPECT_NEAR((bl + br) / 2.0, c.width / 2.0, 3);
    EXPECT_LT(br - bl, gr - gl);
}

TEST(BalancedLines, TwoLinesPartAtASentenceOrClauseEndWhereTheyStayEven) {
    struct Break {
        const char* where;
        const char* text;
        const char* language;
        float pixelSize;
        int width;
        bool bold;
        const char* firstLine;
    };
    const Break cases[] = {
        {"English date line at 540 px", "Today 24.12.2026. On this day the stars say:", "en", 22, 450, false,
         "Today 24.12.2026. "},
        {"Russian date line at 540 px", "Сегодня 24.12.2026. В этот день звезды говорят:", "ru", 22, 450, false,
         "Сегодня 24.12.2026. "},
        {"Arabic date line, narrow", "اليوم 24.12.2026. في هذا اليوم يقول النجوم", "ar", 22, 360, false,
         "اليوم 24.12.2026. "},
        {"French sentence at 540 px, at a comma", "Du matin au soir, votre cœur déborde de joie", "fr", 32, 450, true,
         "Du matin au soir, "},
        // Japanese leaves no spaces between words: the one it has is where the writer parted it,
        // not inside a word ("知っていま / す").
        {"Japanese repeat-view line at 540 px, at its space",
         "あなたはすでに今日の予測を知っています 24.12.2026. それはこのようだった：", "ja", 22, 450, false,
         "あなたはすでに今日の予測を知っています "},
        // Nor does Chinese: its own full-width comma is where the sentence parts ("你 / 的心灵"
        // split "your").
        {"Chinese sentence at 540 px, at its comma", "到大自然中走走，你的心灵会随之飞扬", "zh", 32, 450, true,
         "到大自然中走走，"},
        // After the date the second line would hold a third of the first: evened out instead.
        {"repeat-view line, too uneven at the full stop",
         "You already know the prediction for today 24.12.2026. It was like this:", "en", 22, 450, false,
         "You already know the prediction for "},
    };
    TextLayouter layouter;
    for (const Break& c : cases) {
        SCOPED_TRACE(c.where);
        TextStyle style{c.text, c.pixelSize, c.width, c.language, c.bold};
        std::vector<std::string> lines = layouter.lines(style);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], c.firstLine);
        EXPECT_EQ(joined(lines), c.text);
        std::vector<int> widths = layouter.lineWidths(style);
        EXPECT_LE(std::max(widths[0], widths[1]), c.width);
    }
}
