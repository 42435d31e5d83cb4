// Lines keep words whole in every shipped text: in Japanese, Chinese and Thai every place a line
// may break is a word boundary of ICU's dictionaries, at every width; Slavic lines never end in a
// short preposition; German keeps a separable prefix with its verb's clause.
#include <gtest/gtest.h>

#include <toml++/toml.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "media/text_layout.h"
#include "media/word_breaks.h"

using platform::media::TextLayouter;
using platform::media::TextStyle;
using platform::media::WordBreaks;

namespace {

namespace fs = std::filesystem;

// The Story's prediction in a 540 px wide window, the largest text for its width that the
// screens draw; the widths span a narrow window's text box to a full-HD one's.
constexpr float kPixelSize = 33;
constexpr int kNarrowest = 200, kWidest = 1080;

struct Shown {
    std::string text, language, where;
};

// A day's date as the date lines show it.
constexpr const char* kDate = "24.12.2026";

// Every text a language file shows: its interface texts, its date lines with a date, and each
// line of the catalogue it names, in the device language of its first code ("en" for the default).
std::vector<Shown> shownTexts() {
    std::vector<Shown> out;
    for (const char* screen : {"ball", "story"}) {
        fs::path folder = fs::path(SOOTH_DATA_DIR) / "catalogues" / screen;
        for (const auto& entry : fs::directory_iterator(folder / "languages")) {
            toml::table file = toml::parse_file(entry.path().string());
            std::string language = "en";
            if (const toml::array* codes = file["codes"].as_array(); codes && !codes->empty())
                language = codes->front().value_or(std::string("en"));
            std::string where = std::string(screen) + "/" + entry.path().filename().string();
            for (auto&& [name, section] : file) {
                const toml::table* keys = section.as_table();
                if (!keys) continue;
                std::string prefix = (*keys)["prefix"].value_or(std::string());
                std::string suffix = (*keys)["suffix"].value_or(std::string());
                if (!prefix.empty()) out.push_back({prefix + kDate + suffix, language, where});
                for (auto&& [key, value] : *keys) {
                    const std::string* text = value.as_string() ? &value.as_string()->get() : nullptr;
                    if (!text || key == "prefix" || key == "suffix" || key == "catalogue") continue;
                    out.push_back({key == "come_back" ? *text + kDate : *text, language, where});
                }
                if (auto catalogue = (*keys)["catalogue"].value<std::string>()) {
                    std::ifstream in(folder / *catalogue);
                    int n = 0;
                    for (std::string line; std::getline(in, line);)
                        out.push_back(
                            {line, language, std::string(screen) + "/" + *catalogue + ":" + std::to_string(++n)});
                }
            }
        }
    }
    return out;
}

std::vector<Shown> shownIn(const std::set<std::string>& languages) {
    std::vector<Shown> out;
    for (Shown& s : shownTexts())
        if (languages.count(s.language)) out.push_back(std::move(s));
    return out;
}

// Byte offsets where the lines of the text as laid out start, the first excepted.
std::vector<std::size_t> chosenBreaks(const TextLayouter& layouter, const TextStyle& style) {
    std::vector<std::size_t> out;
    std::size_t at = 0;
    for (const std::string& line : layouter.lines(style)) {
        if (at > 0) out.push_back(at);
        at += line.size();
    }
    return out;
}

std::string marked(const std::string& text, std::size_t at) { return text.substr(0, at) + "|" + text.substr(at); }

}  // namespace

// Where a line may break does not depend on the width, except that a Japanese phrase too wide for
// it parts between its words; and at the narrowest width every piece fits, so that no width ever
// needs Pango's last resort of breaking between any two characters. Both widths' opportunities
// and the narrowest width's greedy lines then cover every width; the balanced layouts at widths a
// step apart are checked too.
TEST(WordBreaks, EveryLineBreakInJapaneseChineseAndThaiIsAWordBoundary) {
    TextLayouter layouter;
    WordBreaks words;
    std::vector<Shown> texts = shownIn({"ja", "zh", "th"});
    ASSERT_GT(texts.size(), 60u);
    for (const Shown& s : texts) {
        std::string tag = TextLayouter::pangoLanguage(s.language);
        std::vector<std::size_t> bounds = words.wordBoundaries(s.text, tag);
        ASSERT_FALSE(bounds.empty()) << s.where;
        std::set<std::size_t> allowed(bounds.begin(), bounds.end());
        auto check = [&](const std::vector<std::size_t>& breaks, const std::string& how) {
            for (std::size_t b : breaks)
                if (!allowed.count(b)) ADD_FAILURE() << s.where << " " << how << ": " << marked(s.text, b);
        };
        for (int width : {kNarrowest, kWidest})
            check(layouter.breakOpportunities({s.text, kPixelSize, width, s.language, true}),
                  "may break at " + std::to_string(width) + " px");
        TextStyle narrowest{s.text, kPixelSize, kNarrowest, s.language, true};
        narrowest.balanced = false;
        check(chosenBreaks(layouter, narrowest), "breaks at 200 px");
        for (int width = kNarrowest; width <= kWidest; width += 110)
            check(chosenBreaks(layouter, {s.text, kPixelSize, width, s.language, true}),
                  "balanced at " + std::to_string(width) + " px");
    }
}

// Words readers saw split at the line end, each at a width where Pango alone split it.
TEST(WordBreaks, PhrasesAndCompoundsStayWhole) {
    struct Case {
        const char* text;
        const char* language;
        const char* whole;
    };
    const Case cases[] = {
        {"今日は話すより聞くことを心がけて。多くのことを学べます。", "ja", "心がけて"},
        {"知っていることを人と分かち合いましょう。それがあなたの喜びになります。", "ja", "分かち合いましょう"},
        {"ความพยายามในการทำงานของคุณจะมีคนเห็นและได้รับผลตอบแทนในไม่ช้า", "th", "ได้รับ"},
        {"คืนนี้เข้านอนเร็วหน่อย พรุ่งนี้คุณต้องใช้พลังมาก", "th", "พรุ่งนี้"},
        {"ความรักอยู่ใกล้กว่าที่คุณคิด เปิดใจไว้เสมอ", "th", "ความรัก"},
    };
    TextLayouter layouter;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        std::size_t start = text.find(c.whole), end = start + std::string(c.whole).size();
        ASSERT_NE(start, std::string::npos);
        for (std::size_t b : layouter.breakOpportunities({text, kPixelSize, 470, c.language, true}))
            EXPECT_FALSE(b > start && b < end) << marked(text, b);
    }
}

// A one- or two-letter preposition or conjunction never ends a line: it goes with the word after it.
TEST(WordBreaks, NoSlavicLineEndsInAShortPreposition) {
    const std::set<std::string> shortWords = {
        "в", "во", "к",  "ко", "с",  "со", "о", "об", "у", "на", "за", "до", "по", "из", "от", "и",
        "а", "но", "да", "з",  "із", "зі", "й", "та", "ў", "са", "ад", "па", "w",  "we", "z",  "ze",
        "o", "u",  "i",  "a",  "В",  "Во", "К", "С",  "О", "У",  "На", "За", "До", "По", "Из", "От",
        "И", "А",  "Но", "W",  "Z",  "O",  "U", "I",  "A", "Na", "Za", "Do", "Po", "Ze", "We"};
    TextLayouter layouter;
    std::vector<Shown> texts = shownIn({"ru", "uk", "be", "pl"});
    texts.push_back({"Ваши усилия на работе будут замечены и вознаграждены", "ru", "a sentence seen split"});
    ASSERT_GT(texts.size(), 100u);
    for (const Shown& s : texts)
        for (int width : {kNarrowest, kWidest})
            for (std::size_t b : layouter.breakOpportunities({s.text, kPixelSize, width, s.language, true})) {
                std::size_t end = s.text.find_last_not_of(' ', b - 1);
                if (end == std::string::npos) continue;
                std::size_t start = s.text.find_last_of(' ', end);
                start = start == std::string::npos ? 0 : start + 1;
                std::string last = s.text.substr(start, end + 1 - start);
                if (shortWords.count(last)) ADD_FAILURE() << s.where << ": " << marked(s.text, b);
            }
}

// "Hören Sie mehr zu, als ...": the prefix that ends its clause never starts a line of its own.
TEST(WordBreaks, GermanSeparablePrefixStaysWithTheWordBefore) {
    const char* cases[][2] = {
        {"Hören Sie heute mehr zu, als Sie selbst sprechen, und Sie lernen viel.", "zu,"},
        {"Rufen Sie heute einen lieben Menschen an.", "an."},
        {"Gehen Sie an die frische Luft und atmen Sie tief durch", "durch"},
    };
    TextLayouter layouter;
    for (const auto& [text, prefix] : cases) {
        SCOPED_TRACE(text);
        std::string t = text;
        std::size_t at = t.rfind(prefix);
        ASSERT_NE(at, std::string::npos);
        std::vector<std::size_t> breaks = layouter.breakOpportunities({t, kPixelSize, kWidest, "de", true});
        EXPECT_EQ(std::count(breaks.begin(), breaks.end(), at), 0) << marked(t, at);
        // Elsewhere the words part as before.
        EXPECT_GE(breaks.size(), 5u);
    }
}
